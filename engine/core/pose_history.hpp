#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Transform;

/// The objects drawn between physics steps (see `Transform::SetInterpolated`): keeps,
/// for each marked object that is on in the tree, its world pose at the last two steps.
/// Switched-off objects leave the list and join it again when switched on, so a step
/// costs as many objects as are on. Owned by the scene and run by the loop around every
/// step; the list grows only to the most objects ever on at once, so a step never allocates.
class PoseHistory {
 public:
  PoseHistory() = default;
  PoseHistory(const PoseHistory&) = delete;
  PoseHistory& operator=(const PoseHistory&) = delete;

  /// Called by `Transform::SetInterpolated`, as the object goes on or off in the tree,
  /// and by a listed transform's destructor.
  void Add(Transform& transform);
  void Remove(Transform& transform);

  /// Start of a step: an object moved since the last step by something other than a
  /// step (a teleport, a pool handing it out again) starts its history afresh, so it
  /// is never drawn sweeping from where it was.
  void BeforeStep();
  /// End of a step: the last pose becomes the one before, the pose now the last.
  void AfterStep();

  std::size_t Count() const { return list.size(); }

 private:
  std::vector<Transform*> list;  // non-owning; each transform removes itself when it goes
};

}  // namespace engine
