#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// Coin packs of the shop, keyed by pack number from 1; pack 1 is the free pack paid by a video.
struct CoinShopSheet : SheetTable<CoinShopSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "CoinShopSheet";
  static constexpr std::string_view KEY_COLUMN = "packId";

  std::int32_t packId = 0;
  std::int32_t number = 0;  ///< coins the pack adds

  std::int32_t SheetKey() const { return packId; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = CoinShopSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"packId", &S::packId},
        {"number", &S::number},
    });
    return COLUMNS;
  }
};
