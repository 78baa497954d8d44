#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// The big cube bosses of Survival; the game uses the row with id 0. Times in seconds.
struct BigCubeBossSettingSheet : SheetTable<BigCubeBossSettingSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "BigCubeBossSettingSheet";
  static constexpr std::string_view KEY_COLUMN = "id";

  std::int32_t id = 0;
  float speed = 0;                   ///< base speed of a boss, units per second
  float incSpeedPerLevel = 0;        ///< added per head level of the player (capped at 1.5 x speed)
  float startTime = 0;               ///< wait from the start of the match to the first wave
  float delayTime = 0;               ///< wait between waves
  std::int32_t incBossPerLevel = 0;  ///< player head levels per boss in a wave (1 to 3 bosses)

  std::int32_t SheetKey() const { return id; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = BigCubeBossSettingSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"id", &S::id},
        {"speed", &S::speed},
        {"incSpeedPerLevel", &S::incSpeedPerLevel},
        {"startTime", &S::startTime},
        {"delayTime", &S::delayTime},
        {"incBossPerLevel", &S::incBossPerLevel},
    });
    return COLUMNS;
  }
};
