#pragma once

#include "engine/core/component.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_effect.hpp"

class Train;

/// The hammer a train carries while its hammer runs: a trigger that swings around the
/// train. A head of another train that it touches dies with a drop (a shielded head is
/// left alone) and its cube is flung away from the hammer's hub. Spawned from the object
/// pool as a child of the train and handed back when the hammer ends or the train is
/// destroyed.
class TrainHammer final : public engine::Component {
 public:
  /// Force of the fling, along the unit vector from `center` to the struck cube.
  static constexpr float HIT_FORCE = 1000.0f;
  /// Name of the swing state; its impact event calls `OnHit`.
  static constexpr const char* SWING_STATE = "Swing";

  /// The train carrying this hammer.
  engine::Ref<Train> train;
  /// The hammer's hub and the point where an impact shows (set by the template).
  engine::Ref<engine::SceneObject> center;
  engine::Ref<engine::SceneObject> hitFxSpawnPoint;
  /// One-shot effect of an impact; returns to the pool when it has played.
  engine::Template<engine::ParticleEffect> hitFx;
  /// The swing, played at the match's speed factor.
  engine::Ref<engine::Animator> animator;

  /// Binds the hammer to `owner`; the swing runs at the match's speed factor.
  void Init(Train& owner);
  /// The swing's moment of impact: the hit effect at `hitFxSpawnPoint`, scaled to the
  /// cube scale of the train's level.
  void OnHit();

  void ContactBegin(const engine::Contact& contact) override;
};
