/*
 * Turns cube levels into short number texts and into the textures and materials that carry them.
 * NumberText supplies the tail of every texture name, and each list is filled in level order, so
 * an index into it is the level. The base material takes the first texture, and the preloaded
 * materials are built from that base.
 */
#include "content/number_faces.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

std::string NumberText(int level) {
  const double value = std::pow(2.0, level + 1);
  if (value < 10000.0) return std::to_string(static_cast<long long>(std::llround(value)));
  static constexpr std::array<std::string_view, 4> SUFFIXES{"K", "M", "B", "T"};
  // Counts whole groups of three digits: level 13 is 16384, whose log10 floors to 4, so the group
  // is 1 and 16.384 rounds to 16K. Values from 10000 up give at least group 1, which keeps the
  // suffix index from going below zero.
  const int group = static_cast<int>(std::floor(std::log10(value))) / 3;
  const long long shown = std::llround(value / std::pow(10.0, 3 * group));
  std::string text = std::to_string(shown);
  // T is group 4; level 49, about 1.13 x 10^15, is group 5 and reads 1a.
  if (group <= 4)
    text += SUFFIXES[static_cast<std::size_t>(group - 1)];
  else
    text += static_cast<char>('a' + (group - 5));
  return text;
}

std::vector<std::shared_ptr<engine::Texture>> MakeNumberTextures() {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  textures.reserve(NUMBER_TEXTURE_COUNT);
  for (int level = 0; level < NUMBER_TEXTURE_COUNT; ++level)
    textures.push_back(engine::Texture::Create("Number_" + NumberText(level), NUMBER_TEXTURE_WIDTH, NUMBER_TEXTURE_HEIGHT));
  return textures;
}

std::vector<std::shared_ptr<engine::Texture>> MakeLargeNumberTextures() {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  textures.reserve(NUMBER_TEXTURE_COUNT);
  for (int level = 0; level < NUMBER_TEXTURE_COUNT; ++level)
    textures.push_back(
        engine::Texture::Create("NumberLarge_" + NumberText(level), LARGE_NUMBER_TEXTURE_WIDTH, NUMBER_TEXTURE_HEIGHT));
  return textures;
}

std::shared_ptr<engine::Material> MakeBaseNumberMaterial(const std::vector<std::shared_ptr<engine::Texture>>& textures) {
  auto base = std::make_shared<engine::Material>("NumberMaterial", "number");
  if (!textures.empty()) base->SetMainTexture(textures.front());
  return base;
}

std::vector<std::shared_ptr<engine::Material>> MakePreloadedNumberMaterials(
    const std::shared_ptr<engine::Material>& base, const std::vector<std::shared_ptr<engine::Texture>>& textures) {
  std::vector<std::shared_ptr<engine::Material>> materials;
  // A shorter texture list shortens the result too, and an empty one yields no materials.
  const int count = std::min<int>(PRELOADED_NUMBER_MATERIALS, static_cast<int>(textures.size()));
  for (int level = 0; level < count; ++level) {
    // Entry 0 is the base object itself, not a copy, so a later change to the base shows in this
    // entry as well.
    if (level == 0) {
      materials.push_back(base);
      continue;
    }
    auto material = base->Clone();
    material->SetName("NumberMaterial_" + NumberText(level));
    material->SetMainTexture(textures[static_cast<std::size_t>(level)]);
    materials.push_back(material);
  }
  return materials;
}
