/*
 * Keeps a dense list in which each transform stores its own index, so joining and leaving need no
 * search, and updates the poses held in the listed transforms.
 */
#include "engine/core/pose_history.hpp"

#include "engine/core/transform.hpp"

namespace engine {

void PoseHistory::Add(Transform& transform) {
  if (transform.steps.index != Transform::NOT_LISTED) return;
  transform.steps.index = list.size();
  list.push_back(&transform);
  transform.RestartHistory();
}

void PoseHistory::Remove(Transform& transform) {
  const std::size_t at = transform.steps.index;
  if (at == Transform::NOT_LISTED || at >= list.size() || list[at] != &transform) return;
  // The last entry fills the hole, so order is not kept; if `transform` is itself last, the final
  // line still unlists it.
  list[at] = list.back();
  list[at]->steps.index = at;
  list.pop_back();
  transform.steps.index = Transform::NOT_LISTED;
}

void PoseHistory::BeforeStep() {
  for (Transform* t : list)
    if (t->MovedSinceStep()) t->RestartHistory();
}

void PoseHistory::AfterStep() {
  for (Transform* t : list) {
    Transform::StepPoses& s = t->steps;
    s.beforePosition = s.lastPosition;
    s.beforeRotation = s.lastRotation;
    s.lastPosition = t->Position();
    s.lastRotation = t->Rotation();
  }
}

}  // namespace engine
