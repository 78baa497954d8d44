#pragma once

#include "framework/enum_values.hpp"

#include <array>
#include <string_view>

/// The three skills a player fires from the in-match buttons and buys with coins.
/// The profile keeps one stock count and one upgrade level per value, indexed by it.
enum class SkillType { Hammer = 0, Magnet = 1, Shield = 2 };

inline constexpr int SKILL_TYPE_COUNT = 3;

/// The skill's name exactly as the enumeration spells it ("Hammer", "Magnet", "Shield"),
/// as logs and coin reasons carry it. An out-of-range value yields an empty view.
constexpr std::string_view SkillTypeName(SkillType skill) {
  switch (skill) {
    case SkillType::Hammer: return "Hammer";
    case SkillType::Magnet: return "Magnet";
    case SkillType::Shield: return "Shield";
  }
  return {};
}

namespace Quilnar {
template <>
struct EnumValues<SkillType> {
  static constexpr std::array values{SkillType::Hammer, SkillType::Magnet, SkillType::Shield};
};
}  // namespace Quilnar
