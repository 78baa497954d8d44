#pragma once

#include "engine/core/component.hpp"
#include "engine/core/contact.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

/// A giant cube that crosses the arena through the player's position in Survival, killing
/// every unshielded head it touches. Spawned from the engine's object pool by the roster;
/// it goes back to that pool at the end of its run. Its collider is a trigger.
class BigCubeBoss final : public engine::Component {
 public:
  static constexpr float BOSS_DISTANCE = 20.0f;

  /// The object's scale when it was created.
  glm::vec3 baseScale{1.0f};

  /// Runs from 20 units before the player's train (or its place of death) along `direct`
  /// (a unit x–z direction) to 20 units past it, at `speed` units per second, scaled by `scale`.
  void Run(float speed, float scale, glm::vec2 direct);
  bool IsRunning() const { return runTween.IsActive(); }

  void ContactBegin(const engine::Contact& contact) override;

 protected:
  void Created() override;

 private:
  engine::Tween runTween;
};
