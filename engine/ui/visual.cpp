/*
 * Hit testing and rectangle access for visuals: creation ensures the object has a rectangle, which
 * later decides whether a screen point is covered.
 */
#include "engine/ui/visual.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform& Visual::GetRectTransform() const { return RectTransform::On(Object()); }

bool Visual::BlocksScreenPoint(glm::vec2 screen) const {
  return raycastTarget && IsActiveAndEnabled() && GetRectTransform().ContainsScreenPoint(screen);
}

void Visual::Created() { RectTransform::On(Object()); }

}  // namespace engine
