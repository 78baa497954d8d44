#pragma once

#include <cstdint>
#include <string>

/// The ids of the skins and speed-up effects won by quests or by the daily ladder, and
/// the quest texts the skins screen shows for them (built from the live profile).
class MyConst {
 public:
  static constexpr std::int32_t SCORE_2048_SKIN = 1;
  static constexpr std::int32_t SCORE_1M_SKIN = 2;
  static constexpr std::int32_t SCORE_1B_SKIN = 3;
  static constexpr std::int32_t GODLIKE_SKIN = 12;
  static constexpr std::int32_t WIN_5_HUNTING_SKIN = 18;
  static constexpr std::int32_t DAILY_REWARD_SKIN_ID = 21;
  static constexpr std::int32_t PLAY_10_FX_ID = 2;
  static constexpr std::int32_t KILL_30_FX_ID = 4;
  static constexpr std::int32_t KILL_100_FX_ID = 13;
  static constexpr std::int32_t DAILY_REWARD_FX_ID = 16;

  /// True for a skin won by a quest, with its text in `quest`; false (and `quest`
  /// untouched) for any other id.
  static bool QuestSkinId(std::int32_t skinId, std::string& quest);
  /// The same for speed-up effects.
  static bool QuestFxId(std::int32_t fxId, std::string& quest);
};
