#pragma once

#include <string_view>

/// How rare a cube skin or speed-up effect is; its name is the key of its price row.
enum class Rarity { Normal = 0, Rare = 1, Epic = 2, Legendary = 3 };

inline constexpr int RARITY_COUNT = 4;

/// The rarity's name exactly as the enumeration spells it ("Normal", "Rare", "Epic", "Legendary"),
/// which is the key of `SkinPriceSheet`. An out-of-range value yields an empty view.
constexpr std::string_view RarityName(Rarity rarity) {
  switch (rarity) {
    case Rarity::Normal: return "Normal";
    case Rarity::Rare: return "Rare";
    case Rarity::Epic: return "Epic";
    case Rarity::Legendary: return "Legendary";
  }
  return {};
}
