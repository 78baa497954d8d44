#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Coin prices by rarity, keyed by the rarity's name (`RarityName` in config/rarity.hpp).
/// A price of 0 or less means the item cannot be bought.
struct SkinPriceSheet : SheetTable<SkinPriceSheet, std::string> {
  static constexpr std::string_view SHEET_NAME = "SkinPriceSheet";
  static constexpr std::string_view KEY_COLUMN = "tier";

  std::string tier;
  std::int32_t skinPrice = 0;  ///< price of a cube skin of this rarity
  std::int32_t fxPrice = 0;    ///< price of a speed-up effect of this rarity

  const std::string& SheetKey() const { return tier; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = SkinPriceSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"tier", &S::tier},
        {"skinPrice", &S::skinPrice},
        {"fxPrice", &S::fxPrice},
    });
    return COLUMNS;
  }
};
