#pragma once

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>
#include <vector>

/// Levels that have a number picture of their own (0 shows "2" … 29 shows "1B");
/// higher levels show the last picture.
inline constexpr int NUMBER_TEXTURE_COUNT = 30;
/// Levels whose number material is made at start-up (0 … 13, up to "16K"); the rest
/// are made on first use.
inline constexpr int PRELOADED_NUMBER_MATERIALS = 14;
inline constexpr int NUMBER_TEXTURE_WIDTH = 128;
inline constexpr int NUMBER_TEXTURE_HEIGHT = 128;

/// The value a cube of `level` shows, as printed on it: 2^(level + 1) in decimal below
/// 10000, else shortened to thousands, millions, … with K, M, B, T and then 'a', 'b', …
/// ("16K" for level 13, "1M" for level 19).
std::string NumberText(int level);

/// One number picture per level, named "Number_" + its text. Pixel-less: the renderer
/// prints the text of the name's tail on it.
std::vector<std::shared_ptr<engine::Texture>> MakeNumberTextures();
/// The large print of the number pictures, one per level as `MakeNumberTextures`, named
/// "NumberLarge_" + its text: the renderer prints the digits to nearly fill the face. They
/// are wider than tall, so on the square face the digits stand a little condensed and a
/// long number ("8192") still prints clearly larger than in the ordinary pictures.
std::vector<std::shared_ptr<engine::Texture>> MakeLargeNumberTextures();
inline constexpr int LARGE_NUMBER_TEXTURE_WIDTH = 176;

/// The material of a cube's number face, showing the picture of level 0.
std::shared_ptr<engine::Material> MakeBaseNumberMaterial(const std::vector<std::shared_ptr<engine::Texture>>& textures);
/// Ready-made number materials for levels 0 … PRELOADED_NUMBER_MATERIALS - 1, each a
/// copy of the base with its level's picture (level 0 is the base itself).
std::vector<std::shared_ptr<engine::Material>> MakePreloadedNumberMaterials(
    const std::shared_ptr<engine::Material>& base, const std::vector<std::shared_ptr<engine::Texture>>& textures);
