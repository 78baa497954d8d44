#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// Skill upgrade prices keyed by the number of upgrades already bought; read with `LastValue`.
struct UpgradePriceSheet : SheetTable<UpgradePriceSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "UpgradePriceSheet";
  static constexpr std::string_view KEY_COLUMN = "level";

  std::int32_t level = 0;
  std::int32_t price = 0;  ///< coins for the next upgrade (the Hammer pays twice this)

  std::int32_t SheetKey() const { return level; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = UpgradePriceSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"level", &S::level},
        {"price", &S::price},
    });
    return COLUMNS;
  }
};
