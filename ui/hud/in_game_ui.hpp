#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/object_template.hpp"
#include "engine/tween/tween.hpp"
#include "framework/singleton.hpp"
#include "ui/hud/emoji_type.hpp"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Image;
class ParticleEffect;
class SceneObject;
class Text;
class Texture;
}  // namespace engine
class BigCubeBoss;
class BigCubeBossWarning;
class EmojiUI;
class HowToMoveTutorial;
class InGameRankRow;
class SkillButton;
class SpeedUpTutorial;
class Train;
class TrainIndicator;

/// The overlay shown while a match runs: the leaderboard by head level, the clock or the
/// opponents left, the event item counter, the speed-up cooldown ring, the skill buttons,
/// the markers and emoji bubbles over trains, kill banners, the fly-to-counter of
/// collected items and the surrender button. It keeps no game state beyond what it shows,
/// except that it pays the coins of collected coin boxes.
///
/// Every authored reference may be empty (tests and benchmarks make a bare display):
/// what it would show is then skipped, the state behind it is still kept. A scene
/// singleton; main thread only. Nothing it does after a match has started allocates:
/// labels are rewritten only when their text changes, bubbles and boss markers are made
/// ahead (`Show`) and reused.
class InGameUI : public Quilnar::Singleton<InGameUI> {
 public:
  /// One leaderboard entry.
  struct LeaderboardUnit {
    engine::Ref<Train> train;
    int level = 0;
    double stamp = 0.0;  ///< game time of the last level change (`lastUpdateScore`)
    bool mine = false;   ///< the player's unit, which has no name of its own
    std::array<char, 16> nameBuffer{};
    std::uint8_t nameLength = 0;
    /// The opponent's name; empty for the player's unit.
    std::string_view Name() const { return {nameBuffer.data(), nameLength}; }
  };

  /// Bubbles made ahead at each `Show`; more are made only if ever more trains need one at once.
  static constexpr std::size_t PREWARM_BUBBLES = 24;
  static constexpr std::size_t PREWARM_BOSS_WARNINGS = 4;
  /// The fly-to-counter, the coin award's waits, and the kill banner's times (seconds).
  static constexpr float COLLECT_FLY_TIME = 0.3f;
  /// The flight of a collected item with reduced motion on (`AccessibilitySettings`).
  static constexpr float REDUCED_COLLECT_FLY_TIME = 0.12f;
  static constexpr float COIN_AWARD_DELAY = 0.15f;
  static constexpr float COIN_AWARD_SHOW_TIME = 1.0f;
  static constexpr float KILL_POP_TIME = 0.3f;
  static constexpr float KILL_HOLD_TIME = 2.0f;
  static constexpr float INDICATOR_UPDATE_TIME = 1.0f;
  static constexpr float BOSS_PULSE_TIME = 0.35f;
  static constexpr int BOSS_PULSES = 3;
  static constexpr float BOSS_PULSE_OPACITY = 0.85f;
  static constexpr std::string_view COIN_REASON = "InGameItem";

  // Authored references (wired by the overlay's template).
  engine::Ref<engine::SceneObject> main;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> remainText;
  engine::Ref<engine::Text> remainNumberText;
  engine::Ref<engine::SceneObject> eventItemGO;
  engine::Ref<engine::Text> eventItemNumberText;
  engine::Ref<engine::Image> coinFakeCollectImage;
  engine::Ref<engine::Image> eventItemFakeCollectImage;
  /// The speed-up cooldown ring (a radial fill).
  engine::Ref<engine::Image> cooldown;
  /// Top to bottom.
  std::vector<engine::Ref<InGameRankRow>> rankRows;
  std::vector<engine::Ref<TrainIndicator>> trainIndicators;
  std::vector<engine::Ref<SkillButton>> skillButtons;
  engine::Template<HowToMoveTutorial> howToMoveTemplate;
  engine::Ref<SpeedUpTutorial> howToSpeedUp;
  engine::Template<BigCubeBossWarning> bossWarningTemplate;
  /// Red screen edges that pulse when a boss comes; may be empty.
  engine::Ref<engine::Image> bossVignette;
  engine::Ref<engine::SceneObject> killTextGO;
  engine::Ref<engine::Image> killTextImage;
  /// One banner picture, and the words printed over it, per kill-streak step.
  std::vector<std::shared_ptr<engine::Texture>> killTextSprites;
  engine::Ref<engine::Text> killTextLabel;
  std::vector<std::string> killTexts;
  /// One effect per step, same indexing; may be shorter or empty.
  std::vector<engine::Ref<engine::ParticleEffect>> killTextParticles;
  engine::Template<EmojiUI> emojiTemplate;
  engine::Ref<engine::SceneObject> emojiUIContainer;
  /// Opens the surrender popup; unset, a press is only logged.
  std::function<void()> openSurrenderPopup;

  // Run-time values.
  /// Where collected items fly to: the event item picture's place when the overlay is made.
  glm::vec3 fakeCollectTargetPos{0.0f};
  /// Coins per coin box (the reward sheet's row 0), read at each `Show`.
  int rewardCoinItem = 0;
  int biggerTrainMax = 0;
  int smallerTrainMax = 0;

  /// At a loaded match's start: the mode's counters, the board rebuilt, the first-match
  /// hint, the indicators' routine, the skill buttons' numbers.
  void Show();
  /// At the match's end: hidden, skill buttons reset, markers gone.
  void Hide();
  bool Shown() const { return shown; }

  /// The train's unit takes its new head level and time stamp (made when missing); resorted, redrawn.
  void UpdateTrainScore(Train& train);
  /// Drops every unit of the train and redraws, the row below the live ones showing it
  /// dimmed; a missing train is ignored.
  void RemoveTrain(Train* train);
  /// The player's 0-based place: its unit's index, or, without one (dead, not yet
  /// ranked), the number of units above its saved level.
  int GetMyRankIdx() const;
  /// Fills the rows from the units; `removed` (the unit of a train just gone) shows dimmed below them.
  void DrawLeaderboard(const LeaderboardUnit* removed);
  /// The player's score: its head level's value (2 to the level + 1).
  long long Score() const;
  /// Units by level, highest first; on equal levels the one that got there first.
  const std::vector<LeaderboardUnit>& Leaderboard() const { return leaderboardTrains; }

  /// The clock: "00:00" at 0 or less, else minutes and seconds, two digits at least.
  void SetTimeText(int seconds);
  int TimeText() const { return timeSeconds; }
  /// The skill buttons read their stock again.
  void UpdateSkillButtonNumber();

  /// The player's train collected a coin box (`isCoin`) or an event item at `itemPos`
  /// (world): its picture flies to the counter; a coin box also pays `rewardCoinItem`.
  void OnCollectItem(bool isCoin, glm::vec3 itemPos);
  /// Stops a running coin award (its coins unpaid if not yet added).
  void StopAddCoinAnim();
  int CollectCount(bool isCoin) const { return isCoin ? coinCollects : eventItemCollects; }
  glm::vec3 LastCollectPos() const { return lastCollectPos; }

  /// The cooldown ring drains over `activeTime` seconds (the boost) and refills over `cooldownTime`.
  void ShowCooldown(float activeTime, float cooldownTime);
  void HideCooldown();
  bool CooldownShown() const { return cooldownShown; }
  float CooldownActiveTime() const { return cooldownActiveTime; }
  float CooldownWaitTime() const { return cooldownWaitTime; }

  /// Kill banner `index` (0: first kill, n: a streak of n + 1), clamped to the banners there are.
  void ShowKillNoti(int index);
  int LastKillNoti() const { return lastKillNoti; }
  int KillNotiCount() const { return killNotiCount; }

  /// The speed-up hint after `delay` seconds of real time (0 or less: at once).
  void ShowHowToSpeedUp(float delay);
  bool SpeedUpHintShown() const { return speedUpHintShown; }
  /// A marker aimed at `boss` under the overlay.
  void ShowBigCubeBossWarning(BigCubeBoss& boss);
  int BossWarnings() const { return bossWarnings; }

  /// Shows bubble `type` over `target` for `time` seconds of game time, in the bubble
  /// that last served that train when there is one (a train never shows two).
  void ShowEmoji(EmojiType type, Train& target, float time);
  /// The bubble showing over `target` now, or nullptr.
  const EmojiUI* BubbleOver(const Train& target) const;
  /// Gives the indicators their targets now (the routine does it once a second).
  void UpdateIndicators();

  /// The surrender button.
  void OnSurrenderClick();

 protected:
  void Created() override;
  void AfterFrame() override;

 private:
  void Sort();
  void RebuildBoard();
  LeaderboardUnit MakeUnit(Train& train) const;
  void DrawRow(std::size_t row, int rankIdx, const LeaderboardUnit& unit);
  void SetCounters();
  void PrewarmMarkers();
  EmojiUI* NewBubble();
  engine::Routine IndicatorRoutine();
  engine::Routine SpeedUpHintAfter(float delay);
  engine::Routine AddCoinRoutine();

  std::vector<LeaderboardUnit> leaderboardTrains;
  std::vector<std::pair<engine::Ref<EmojiUI>, engine::Ref<Train>>> emojiPool;
  std::vector<std::pair<Train*, float>> smallerTrains;
  std::vector<std::pair<Train*, float>> biggerTrains;
  engine::Tween collectItem;
  engine::Tween showKillNotiTween;
  engine::Ref<engine::Image> fakeCollectImage;
  engine::RoutineHandle coinAward;
  engine::RoutineHandle indicatorRoutine;
  engine::RoutineHandle speedUpHintRoutine;
  bool shown = false;
  bool cooldownShown = false;
  float cooldownActiveTime = 0.0f;
  float cooldownWaitTime = 0.0f;
  double cooldownStart = 0.0;
  double bossPulseStart = 0.0;
  int coinCollects = 0;
  int eventItemCollects = 0;
  glm::vec3 lastCollectPos{0.0f};
  int timeSeconds = 0;
  int lastKillNoti = -1;
  int killNotiCount = 0;
  bool speedUpHintShown = false;
  int bossWarnings = 0;
  bool markersPrewarmed = false;
};
