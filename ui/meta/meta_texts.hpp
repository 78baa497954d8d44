#pragma once

#include <string_view>

/// The toasts of the meta-game screens, shown byte for byte.
namespace MetaTexts {
inline constexpr std::string_view NOT_ENOUGH_GOLD = "NOT ENOUGH GOLD";
inline constexpr std::string_view NOT_ENOUGH_ITEM = "NOT ENOUGH ITEM";
}  // namespace MetaTexts
