#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string_view>

/// Items, power-ups and skill prices; the game uses the row with id 0. Times in seconds, prices in coins.
struct ItemSettingSheet : SheetTable<ItemSettingSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "ItemSettingSheet";
  static constexpr std::string_view KEY_COLUMN = "id";

  std::int32_t id = 0;
  std::int32_t maxItem = 0;              ///< most regular items lying in the arena at once
  std::int32_t maxEventItem = 0;         ///< most event items lying in an Event arena at once
  std::int32_t refreshItemTime = 0;      ///< seconds between item refills
  std::int32_t trainDropItemNumber = 0;  ///< items a dying train leaves behind
  std::int32_t maxSkinNumber = 0;        ///< carried only
  float speedUpTime = 0;                 ///< speed-up fired by the train itself
  float speedUpTimeCooldown = 0;         ///< wait after a speed-up before the next may fire
  float speedUpItemTime = 0;             ///< speed-up given by a SpeedUp item
  float magnetTime = 0;
  float hammerTime = 0;
  float speedUpXNumber = 0;              ///< speed multiplier while sped up
  float immortalTime = 0;                ///< length of the shield
  std::int32_t shieldPrice = 0;
  std::int32_t magnetPrice = 0;
  std::int32_t hammerPrice = 0;

  std::int32_t SheetKey() const { return id; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = ItemSettingSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"id", &S::id},
        {"maxItem", &S::maxItem},
        {"maxEventItem", &S::maxEventItem},
        {"refreshItemTime", &S::refreshItemTime},
        {"trainDropItemNumber", &S::trainDropItemNumber},
        {"maxSkinNumber", &S::maxSkinNumber},
        {"speedUpTime", &S::speedUpTime},
        {"speedUpTimeCooldown", &S::speedUpTimeCooldown},
        {"speedUpItemTime", &S::speedUpItemTime},
        {"magnetTime", &S::magnetTime},
        {"hammerTime", &S::hammerTime},
        {"speedUpXNumber", &S::speedUpXNumber},
        {"immortalTime", &S::immortalTime},
        {"shieldPrice", &S::shieldPrice},
        {"magnetPrice", &S::magnetPrice},
        {"hammerPrice", &S::hammerPrice},
    });
    return COLUMNS;
  }
};
