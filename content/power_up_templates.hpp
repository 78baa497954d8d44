#pragma once

#include "engine/core/object_template.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "match/train.hpp"
#include "match/train_hammer.hpp"
#include "match/train_magnet.hpp"

/// The accessories a train carries while a power runs, and the one-shot effects of
/// pick-ups and hammer blows. All are made for the engine's object pool; the one-shot
/// effects hand themselves back to it when they have played.
class PowerUpTemplates {
 public:
  /// Radius of the magnet's reach at level 0, world units (it grows with the level).
  static constexpr float MAGNET_RADIUS = 2.5f;
  /// Side of the square the hammer sweeps around the train at level 0, world units.
  static constexpr float HAMMER_REACH = 1.6f;
  /// Seconds of one swing at speed 1, and where in it the hammer lands (0 … 1).
  static constexpr float SWING_LENGTH = 0.6f;
  static constexpr float SWING_IMPACT = 0.55f;

  /// A bubble around the head: slot 0 its rim, slot 1 the body that fades out ("_Opacity").
  static engine::Template<engine::MeshRenderer> ShieldTemplate();
  /// A sphere trigger with `TrainMagnet`, and a small magnet over the head.
  static engine::Template<TrainMagnet> MagnetTemplate();
  /// A box trigger with `TrainHammer`, its hub "Center", the hammer head "Head" with the
  /// impact point "HitPoint", and an animator looping the swing with its impact event.
  static engine::Template<TrainHammer> HammerTemplate();
  /// The same, its blows bursting with `hit`.
  static engine::Template<TrainHammer> HammerTemplate(engine::Template<engine::ParticleEffect> hit);
  /// A short burst where the player's train picks an item up.
  static engine::Template<engine::ParticleEffect> TakeItemFxTemplate();
  /// A short burst where a swing lands.
  static engine::Template<engine::ParticleEffect> HammerHitFxTemplate();
  /// One set of the train's templates; every train made from one template shares it, so
  /// their accessories share the pool's buckets.
  struct Set {
    engine::Template<engine::MeshRenderer> shield;
    engine::Template<TrainMagnet> magnet;
    engine::Template<TrainHammer> hammer;
    engine::Template<engine::ParticleEffect> takeItemFx;
    /// The burst of the hammer's blows (the one `hammer` spawns).
    engine::Template<engine::ParticleEffect> hammerHitFx;
    /// Gives `train` these templates.
    void ApplyTo(Train& train) const;
  };
  static Set MakeSet();
};
