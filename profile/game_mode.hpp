#pragma once

#include "framework/enum_values.hpp"

#include <array>
#include <string_view>

/// The kind of match the player chose on the home screen. The profile keeps one end
/// count and one highest cube level per value, indexed by it.
enum class GameMode { Hunting = 0, Survival = 1, Event = 2 };

inline constexpr int GAME_MODE_COUNT = 3;

/// The mode's name exactly as the enumeration spells it ("Hunting", "Survival", "Event"),
/// as analytics events carry it. An out-of-range value yields an empty view.
constexpr std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Hunting: return "Hunting";
    case GameMode::Survival: return "Survival";
    case GameMode::Event: return "Event";
  }
  return {};
}

namespace Quilnar {
template <>
struct EnumValues<GameMode> {
  static constexpr std::array values{GameMode::Hunting, GameMode::Survival, GameMode::Event};
};
}  // namespace Quilnar
