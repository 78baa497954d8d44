#pragma once

#include "config/rarity.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/texture.hpp"

#include <memory>

/// One speed-up trail: the particle effect a speeding train leaves behind, its rarity
/// and its menu picture. Plain data owned by `CubeResource::speedUpFxInfos`.
struct SpeedUpFxInfo {
  engine::Template<engine::ParticleEffect> fx;
  Rarity rarity = Rarity::Normal;
  std::shared_ptr<engine::Texture> avatar;
};
