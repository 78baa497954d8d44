#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// Global match tuning; the game uses the row with id 0. Times in seconds.
struct GameSettingSheet : SheetTable<GameSettingSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "GameSettingSheet";
  static constexpr std::string_view KEY_COLUMN = "id";

  std::int32_t id = 0;
  std::int32_t totalAICampaign = 0;     ///< opponents in a Hunting or Event match
  std::int32_t totalAIEndless = 0;      ///< opponents in a Survival match
  std::int32_t maxFreeCube = 0;         ///< loose cubes laid out at the start of Hunting or Event
  std::int32_t maxFreeCubeEndless = 0;  ///< the same for Survival
  std::int32_t freeCubeLevelMin = 0;    ///< most frequent value exponent of loose cubes
  std::int32_t freeCubeLevelMax = 0;    ///< highest value exponent of loose cubes
  float varianceDistributionFreeCube = 0;  ///< spread (standard deviation) of that distribution
  std::int32_t levelTime = 0;           ///< length of a Hunting or Event match, seconds
  std::int32_t extraTime = 0;           ///< seconds granted when a timed-out match continues
  float cubeScalePerLevel = 0;          ///< carried only; cube scaling uses its own constant
  float incTimeScalePer10s = 0;         ///< added to the Survival speed factor every 10 s
  float timeScaleLimit = 0;             ///< upper bound of that factor
  float trainSpeed = 0;                 ///< base speed of every train, units per second

  std::int32_t SheetKey() const { return id; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = GameSettingSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"id", &S::id},
        {"totalAICampaign", &S::totalAICampaign},
        {"totalAIEndless", &S::totalAIEndless},
        {"maxFreeCube", &S::maxFreeCube},
        {"maxFreeCubeEndless", &S::maxFreeCubeEndless},
        {"freeCubeLevelMin", &S::freeCubeLevelMin},
        {"freeCubeLevelMax", &S::freeCubeLevelMax},
        {"varianceDistributionFreeCube", &S::varianceDistributionFreeCube},
        {"levelTime", &S::levelTime},
        {"extraTime", &S::extraTime},
        {"cubeScalePerLevel", &S::cubeScalePerLevel},
        {"incTimeScalePer10s", &S::incTimeScalePer10s},
        {"timeScaleLimit", &S::timeScaleLimit},
        {"trainSpeed", &S::trainSpeed},
    });
    return COLUMNS;
  }
};
