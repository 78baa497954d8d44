#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

/// One column of a sheet: its name in the asset and the row field it fills. Columns are
/// 32-bit signed integers, 32-bit floats or texts.
template <class Row>
struct SheetColumn {
  std::string_view name;
  std::variant<std::int32_t Row::*, float Row::*, std::string Row::*> member;
};
