#pragma once

#include "framework/singleton.hpp"
#include "match/game_state.hpp"
#include "profile/game_mode.hpp"

#include <cstdint>

struct CoinRewardBaseSheet;
class UserData;

/// The end-of-match flow's state: opened by the match controller at the end of a match, it
/// offers a revive (or more time after a time-out) while the match allows one, and otherwise
/// goes on to the reward: computed from rank, head level and kills, committed once to the
/// profile (coins or event items, win streak, kills, end count, highest cube, quest unlocks).
/// The drawn panels read and answer it. A scene singleton; main thread only.
class EndGameFlow : public Quilnar::Singleton<EndGameFlow> {
 public:
  enum class Panel { Closed, Revive, Reward };

  /// The match ended with `endStage`.
  void Open(GameState endStage);
  /// The player takes the (paid) revive: `Revive` after a death, `AddTime` after a time-out.
  void AcceptRevive();
  /// The player declines the revive: on to the reward.
  void DeclineRevive();
  /// The match reward: rank × max(0, 10 − rankIdx) + cubeLevel × min(level, 200), and in
  /// Hunting the win bonus and the kills. 32-bit arithmetic as the sheet's values are.
  static std::int64_t ComputeReward(const CoinRewardBaseSheet& sheet, GameMode mode, int rankIdx, int level,
                                    int kills, bool won);
  /// Grants the quest skins and effects the profile's counts have reached.
  static void CheckAndUnlockSkin(UserData& user);
  /// The shown reward's figures (valid once the reward panel is up).
  std::int64_t Reward() const { return reward; }
  int RankIdx() const { return rankIdx; }
  int CubeLevel() const { return cubeLevel; }
  /// The reward taken and home pressed: the match is torn down.
  void GoHome();

  Panel Current() const { return panel; }
  GameState EndStage() const { return endStage; }
  int Opened() const { return opened; }

 private:
  void ShowReward();
  void CommitMatch();
  Panel panel = Panel::Closed;
  std::int64_t reward = 0;
  int rankIdx = 0;
  int cubeLevel = 1;
  int killNumber = 0;
  bool committed = false;
  GameState endStage = GameState::Prepare;
  int opened = 0;
};
