#pragma once

#include "config/rarity.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/color.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string_view>
#include <vector>

/// The look of one speed-up trail: its particles' colour, size, rate and life.
/// `id` is the trail's index in the cube resource table.
struct FxLook {
  int id = 0;
  std::string_view name;
  Rarity rarity = Rarity::Normal;
  engine::Color color{1.0f};
  float particleSize = 0.2f;        ///< world units
  float particlesPerSecond = 30.0f;
  float particleLifetime = 0.5f;    ///< seconds
};

/// Every speed-up trail, ordered by id from 0 (the default trail). Lives for the run.
const std::vector<FxLook>& SpeedUpFxCatalog();
/// The trail's template: one looping particle effect that starts when switched on.
engine::Template<engine::ParticleEffect> SpeedUpFxTemplate(const FxLook& look);
/// The trail of a speed-up given by the SpeedUp item (the same for every train).
engine::Template<engine::ParticleEffect> SpeedUpByItemFxTemplate();
/// The trail's menu picture, named "FxAvatar_" + id.
std::shared_ptr<engine::Texture> PaintFxAvatar(const FxLook& look);
