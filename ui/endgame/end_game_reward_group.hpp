#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "profile/game_mode.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
struct CoinRewardBaseSheet;
class EndGamePopup;
class UserData;

/// The reward panel of the end-of-match popup: the final rank (with a medal for the first
/// three), kills and score, the match reward counted up, the offer of three times the reward
/// for a video ("EndGameXCoin", paid on top of the base), and Home. Shortly after it has
/// appeared it commits the match to the profile once: coins (event items in Event), the
/// Hunting win streak, kills, the mode's end count and highest cube, and the quest skins and
/// effects. Main thread only; everything runs on the real clock.
class EndGameRewardGroup : public engine::Component {
 public:
  /// The video pays this many times the reward.
  static constexpr int X_REWARD_ADS = 3;
  static constexpr float ANIM_TIME = 0.3f;
  /// The medal lands from this scale in `MEDAL_TIME`; the panel then shakes `SHAKE_TIME`.
  static constexpr float MEDAL_START_SCALE = 6.0f;
  static constexpr float MEDAL_TIME = 0.45f;
  static constexpr float SHAKE_TIME = 0.3f;
  /// Seconds of the reward's count-up.
  static constexpr float COUNT_TIME = 1.0f;

  /// Celebration effects, switched on when the panel has appeared.
  std::vector<engine::Ref<engine::SceneObject>> arrWinFx;
  engine::Ref<engine::Image> rankIcon;
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Text> killText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Text> videoRewardText;
  engine::Ref<engine::Button> videoRewardBtn;
  engine::Ref<engine::Button> homeButton;

  /// The player's final rank (0-based), head level (at least 1) and kills.
  std::int32_t rankIdx = 0;
  std::int32_t cubeLevel = 1;
  std::int32_t killNumber = 0;
  /// The match reward.
  std::int64_t reward = 0;
  engine::Ref<EndGamePopup> endGamePopup;
  GameMode mode = GameMode::Hunting;
  /// The match ended with the player godlike (read by `Init`).
  bool godlike = false;

  /// The match reward from row 0 of the coin sheet: rank × max(0, 10 − rankIdx) +
  /// cubeLevel × min(level, 200), and in Hunting the win bonus and the kills; 32-bit
  /// arithmetic, as the sheet's values are.
  static std::int64_t ComputeReward(const CoinRewardBaseSheet& sheet, GameMode mode, int rankIdx, int level,
                                    int kills, bool won);

  /// The Hunting win streak after a match of head level `cubeLevel` finished at rank index
  /// `rankIdx`: from level 4, rank 1 adds one, ranks 4 to 6 take one, rank 7 and lower
  /// reset it; ranks 2 and 3 and smaller levels leave it.
  static void ChangeWinStreak(UserData& user, int rankIdx, int cubeLevel);

  /// Reads the match (rank, kills, level, reward) into the panel. Called by `popup` right
  /// after making it, before its growth.
  void Init(EndGamePopup& popup);
  /// The panel has appeared: celebration, medal, count-up, sound; the commit two frames later.
  void OnShowAnimComplete();
  /// Button action: an interstitial ("EndGame"), the popup closes, the match is torn down.
  /// A match not committed yet is committed first.
  void HomeClick();
  /// Button action: three times the reward for a video or a ticket ("EndGameXCoin").
  void WatchAdsVideoClick();
  /// Grants the quest skins and effects that the profile's counts (and a godlike end of
  /// this match, counted here) have reached. Granting again changes nothing.
  void CheckAndUnlockSkin(UserData& userData);

  /// The match has gone to the profile.
  bool Committed() const { return committed; }

 protected:
  void Created() override;

 private:
  engine::Routine CommitLater();
  void CommitMatch();

  bool committed = false;
  bool delayedLogsPushed = false;
  bool won = false;
  engine::RoutineHandle commitRoutine;
};
