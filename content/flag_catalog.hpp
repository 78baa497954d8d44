#pragma once

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string_view>
#include <vector>

/// A flag drawn as two or three even bands, across (top to bottom) or along (left to
/// right), with an optional disc in the middle: enough to tell the countries apart on
/// a small badge.
struct FlagLook {
  std::string_view code;  ///< two-letter country code, upper case, as the opponents' sheet writes it
  bool vertical = false;  ///< bands from left to right instead of top to bottom
  engine::Color bands[3]{};
  int bandCount = 3;
  bool disc = false;
  engine::Color discColor{1.0f};
};

inline constexpr int FLAG_WIDTH = 48;
inline constexpr int FLAG_HEIGHT = 32;
/// Name of the picture for codes without a flag of their own.
inline constexpr std::string_view UNKNOWN_FLAG_NAME = "Unknown";

/// One flag per country code of the opponent identities, in code order.
const std::vector<FlagLook>& FlagCatalog();
/// The flag's picture, named exactly by its code.
std::shared_ptr<engine::Texture> PaintFlag(const FlagLook& look);
/// The grey picture for unknown codes, named `UNKNOWN_FLAG_NAME`.
std::shared_ptr<engine::Texture> PaintUnknownFlag();
