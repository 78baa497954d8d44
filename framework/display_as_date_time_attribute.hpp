#pragma once

#include <cstdint>
#include <string_view>

namespace Quilnar {

/// Marker for saved 64-bit fields that hold date-time ticks (see `DateTime`): a
/// development tool showing such a field should print it as a date in `format`
/// (`DateTime(ticks).ToString()` writes exactly that). It does nothing at run time.
/// C++ has no field attributes a tool could read, so the mark is the field's type
/// name, `DateTimeTicks`:
///
///   Quilnar::DateTimeTicks claimIdle = 0;  // local time of the last claim; 0: never
struct DisplayAsDateTimeAttribute {
  static constexpr std::string_view format = "yyyy-MM-dd HH:mm:ss,fff";
};

/// A field of date-time ticks (100 ns since 0001-01-01, local time) to be shown as a
/// date; an alias, so it reads and saves as the plain integer it is.
using DateTimeTicks = std::int64_t;

}  // namespace Quilnar
