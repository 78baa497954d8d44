#pragma once

#include "framework/enum_values.hpp"

#include <array>
#include <string_view>

/// What an item lying in the arena does to the train that takes it.
enum class ItemType { X2 = 0, Div2 = 1, SpeedUp = 2, Magnet = 3, BoxCoin = 4, Shield = 5 };

inline constexpr int ITEM_TYPE_COUNT = 6;

/// The type's name exactly as the enumeration spells it ("X2", "Div2", …). An
/// out-of-range value yields an empty view.
constexpr std::string_view ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::X2: return "X2";
    case ItemType::Div2: return "Div2";
    case ItemType::SpeedUp: return "SpeedUp";
    case ItemType::Magnet: return "Magnet";
    case ItemType::BoxCoin: return "BoxCoin";
    case ItemType::Shield: return "Shield";
  }
  return {};
}

namespace Quilnar {
template <>
struct EnumValues<ItemType> {
  static constexpr std::array values{ItemType::X2,      ItemType::Div2,    ItemType::SpeedUp,
                                     ItemType::Magnet,  ItemType::BoxCoin, ItemType::Shield};
};
}  // namespace Quilnar
