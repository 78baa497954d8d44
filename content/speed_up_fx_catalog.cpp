/*
 * Turns trail looks into looping particle templates and small menu pictures. Catalogue rows are
 * plain data; TrailSettings converts a row into emitter settings, and SpeedUpFxTemplate wraps
 * those in a template that adds the effect to its root object. The item's trail takes the same
 * path with a look from outside the catalogue.
 */
#include "content/speed_up_fx_catalog.hpp"

#include "content/skin_catalog.hpp"
#include "engine/core/scene_object.hpp"

#include <string>

namespace {

// The name is kept as a view, so its text must outlive the look, as string literals do. Colour
// text that does not parse gives white.
FxLook Fx(int id, std::string_view name, Rarity rarity, std::string_view color, float size, float rate, float life) {
  return FxLook{id, name, rarity, engine::ParseColor(color).value_or(engine::WHITE), size, rate, life};
}

engine::ParticleEffect::Settings TrailSettings(const FxLook& look) {
  engine::ParticleEffect::Settings settings;
  settings.looping = true;
  settings.duration = 1.0f;
  settings.particleLifetime = look.particleLifetime;
  settings.particlesPerSecond = look.particlesPerSecond;
  // Room for the particles alive at once, rate times lifetime, plus 8 spare: Gold Dust emits 100 a
  // second for 0.5 s, so 50 + 8 = 58.
  settings.particleLimit = static_cast<int>(look.particlesPerSecond * look.particleLifetime) + 8;
  settings.particleSize = look.particleSize;
  settings.particleSpeed = 0.3f;
  settings.particleColor = look.color;
  return settings;
}

}  // namespace

const std::vector<FxLook>& SpeedUpFxCatalog() {
  using R = Rarity;
  // Built once, on the first call, so the returned reference stays valid. A row's position must
  // equal its id, so new trails go at the end.
  static const std::vector<FxLook> catalog{
      Fx(0, "Puff", R::Normal, "#FFFFFF", 0.20f, 30, 0.5f),
      Fx(1, "Dust", R::Normal, "#BCAAA4", 0.25f, 25, 0.6f),
      Fx(2, "Sparks", R::Rare, "#FFC107", 0.12f, 60, 0.35f),
      Fx(3, "Bubbles", R::Normal, "#81D4FA", 0.22f, 20, 0.8f),
      Fx(4, "Flames", R::Epic, "#FF5722", 0.30f, 55, 0.45f),
      Fx(5, "Leaves", R::Normal, "#8BC34A", 0.18f, 18, 0.9f),
      Fx(6, "Snow", R::Rare, "#E1F5FE", 0.14f, 40, 1.0f),
      Fx(7, "Hearts", R::Rare, "#F06292", 0.20f, 22, 0.7f),
      Fx(8, "Smoke", R::Normal, "#757575", 0.35f, 20, 1.1f),
      Fx(9, "Confetti", R::Epic, "#E040FB", 0.10f, 70, 0.6f),
      Fx(10, "Stars", R::Epic, "#FFEB3B", 0.16f, 35, 0.8f),
      Fx(11, "Ink", R::Rare, "#311B92", 0.28f, 30, 0.5f),
      Fx(12, "Frost", R::Rare, "#80DEEA", 0.18f, 45, 0.55f),
      Fx(13, "Lightning", R::Legendary, "#B3E5FC", 0.08f, 90, 0.25f),
      Fx(14, "Toxic", R::Epic, "#76FF03", 0.24f, 40, 0.6f),
      Fx(15, "Petals", R::Rare, "#FF80AB", 0.15f, 28, 1.0f),
      Fx(16, "Rainbow", R::Legendary, "#FF1744", 0.20f, 80, 0.7f),
      Fx(17, "Void", R::Legendary, "#000000", 0.32f, 50, 0.9f),
      Fx(18, "Gold Dust", R::Legendary, "#FFD700", 0.09f, 100, 0.5f),
      Fx(19, "Embers", R::Epic, "#FF6F00", 0.11f, 50, 0.8f),
  };
  return catalog;
}

engine::Template<engine::ParticleEffect> SpeedUpFxTemplate(const FxLook& look) {
  const engine::ParticleEffect::Settings settings = TrailSettings(look);
  // The settings are captured by value, so the template does not need `look` after this call.
  return engine::Template<engine::ParticleEffect>(
      "SpeedUpFx_" + std::string(look.name),
      [settings](engine::SceneObject& root) -> engine::ParticleEffect& { return root.Add<engine::ParticleEffect>(settings); });
}

engine::Template<engine::ParticleEffect> SpeedUpByItemFxTemplate() {
  return SpeedUpFxTemplate(FxLook{-1, "Item", Rarity::Normal, engine::ParseColor("#00E5FF").value_or(engine::WHITE),
                                  0.22f, 60.0f, 0.5f});
}

std::shared_ptr<engine::Texture> PaintFxAvatar(const FxLook& look) {
  auto picture = engine::Texture::Create("FxAvatar_" + std::to_string(look.id), AVATAR_SIZE, AVATAR_SIZE);
  picture->Fill(engine::Color(0.12f, 0.12f, 0.16f, 1.0f));
  // A diagonal streak of dots in the trail's colour, growing along the streak.
  for (int i = 0; i < 8; ++i) {
    // Dots run from centre 6, radius 1, to centre 55, radius 4; the last reaches pixel 59, which
    // AVATAR_SIZE has to leave room for.
    const int centre = 6 + i * 7;
    const int radius = 1 + i / 2;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (dx * dx + dy * dy <= radius * radius) picture->SetPixel(centre + dx, centre + dy, look.color);
  }
  return picture;
}
