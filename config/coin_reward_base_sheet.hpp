#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// Coin rewards of a match; the game uses the row with id 0. Amounts in coins.
struct CoinRewardBaseSheet : SheetTable<CoinRewardBaseSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "CoinRewardBaseSheet";
  static constexpr std::string_view KEY_COLUMN = "id";

  std::int32_t id = 0;
  std::int32_t killOtherTrain = 0;  ///< per opponent killed (Hunting only)
  std::int32_t win = 0;             ///< for winning a Hunting match
  std::int32_t cubeLevel = 0;       ///< per level of the player's head cube (at most 200 levels count)
  std::int32_t rank = 0;            ///< per leaderboard place
  std::int32_t coinItem = 0;        ///< given by one BoxCoin item
  float coinToEventItemRate = 0;    ///< carried only

  std::int32_t SheetKey() const { return id; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = CoinRewardBaseSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"id", &S::id},
        {"killOtherTrain", &S::killOtherTrain},
        {"win", &S::win},
        {"cubeLevel", &S::cubeLevel},
        {"rank", &S::rank},
        {"coinItem", &S::coinItem},
        {"coinToEventItemRate", &S::coinToEventItemRate},
    });
    return COLUMNS;
  }
};
