#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace Quilnar {

/// The values of an enumeration in declaration order, which C++ cannot list by
/// itself. Each enumeration that an `EnumResource` indexes, or that `Utils::GetRandom`
/// draws from, specialises it next to its declaration:
///
///   enum class SkillType { Hammer = 0, Magnet = 1, Shield = 2 };
///   template <> struct Quilnar::EnumValues<SkillType> {
///     static constexpr std::array values{SkillType::Hammer, SkillType::Magnet, SkillType::Shield};
///   };
///
/// Using an enumeration without a specialisation fails to compile.
template <class E>
struct EnumValues;

/// True when `EnumValues<E>` is specialised with a `values` array of E.
template <class E>
concept ListedEnum = std::is_enum_v<E> && requires {
  { EnumValues<E>::values[std::size_t{}] } -> std::convertible_to<E>;
  EnumValues<E>::values.size();
};

/// Position of `value` among `EnumValues<E>::values`; the count of values when absent.
template <ListedEnum E>
constexpr std::size_t EnumIndex(E value) {
  const auto& values = EnumValues<E>::values;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return i;
  return values.size();
}

}  // namespace Quilnar
