#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Identities of opponent trains; every row is used, shuffled anew for each match.
struct InfoPlayerSheet : SheetTable<InfoPlayerSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "InfoPlayerSheet";
  static constexpr std::string_view KEY_COLUMN = "id";

  std::int32_t id = 0;
  std::string name;     ///< shown over the opponent in the match
  std::string country;  ///< two-letter country code (upper case) that picks the flag

  std::int32_t SheetKey() const { return id; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = InfoPlayerSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"id", &S::id},
        {"name", &S::name},
        {"country", &S::country},
    });
    return COLUMNS;
  }
};
