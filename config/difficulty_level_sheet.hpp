#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// Opponent tuning by difficulty level (1 and up). Read with `LastValue`, so a level beyond the
/// table takes the last row. Times in seconds, distances in world units.
struct DifficultyLevelSheet : SheetTable<DifficultyLevelSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "DifficultyLevelSheet";
  static constexpr std::string_view KEY_COLUMN = "level";

  std::int32_t level = 0;
  std::int32_t aiStartLevelMin = 0;  ///< lowest opponent start level
  std::int32_t aiStartLevelMax = 0;  ///< highest opponent start level, inclusive
  float speedUpRate = 0;             ///< chance (0 to 1) of a speed-up at each speed-up check
  float moveRandomTime = 0;          ///< base length of a wandering stretch (below 0.1 counts as 0.1)
  float delaySpeedUpTime = 0;        ///< seconds into a chase before speed-ups are tried
  float chaseTime = 0;               ///< longest chase of the player's train
  float checkRadius = 0;             ///< distance to the player's train within which it flees or chases

  std::int32_t SheetKey() const { return level; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = DifficultyLevelSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"level", &S::level},
        {"aiStartLevelMin", &S::aiStartLevelMin},
        {"aiStartLevelMax", &S::aiStartLevelMax},
        {"speedUpRate", &S::speedUpRate},
        {"moveRandomTime", &S::moveRandomTime},
        {"delaySpeedUpTime", &S::delaySpeedUpTime},
        {"chaseTime", &S::chaseTime},
        {"checkRadius", &S::checkRadius},
    });
    return COLUMNS;
  }
};
