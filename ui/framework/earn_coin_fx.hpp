#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

/// The flying coins of a coin grant: every coin picture jumps to its start position,
/// flies to its own waypoint in `ANIM_TIME` and on to `target` (the coin counter) in
/// `ANIM_TIME` more, all at once, on the real clock, and then hides. With reduced motion
/// (`AccessibilitySettings`) each leg takes `REDUCED_ANIM_TIME` instead, from the next play.
class EarnCoinFx final : public engine::Component {
 public:
  static constexpr float ANIM_TIME = 0.3f;
  static constexpr float REDUCED_ANIM_TIME = 0.12f;

  /// Where the coins fly to: the coin counter. None: they stop at their waypoints.
  engine::Ref<engine::SceneObject> target;
  /// One waypoint per coin (coin i flies through waypoint i; a missing one is skipped).
  std::vector<engine::Ref<engine::SceneObject>> arrPoint;
  /// The coin pictures, inactive between plays.
  std::vector<engine::Ref<engine::Image>> coinImages;

  /// Plays the effect; a play still running is finished first.
  void Play();

  /// The coins' start positions (world, screen pixels), captured on the first play.
  const std::vector<glm::vec3>& StartPositions() const { return arrStartPos; }

 private:
  void CaptureStartPositions();
  void Fly(std::size_t index, float leg);

  std::vector<glm::vec3> arrStartPos;
  std::vector<engine::Tween> coinAnims;
  bool captured = false;
};
