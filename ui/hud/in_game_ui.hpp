#pragma once

#include "engine/core/handle.hpp"
#include "framework/singleton.hpp"
#include "ui/hud/emoji_type.hpp"

#include <glm/glm.hpp>

#include <vector>

class Train;
class BigCubeBoss;

/// The in-match display. This part holds what trains ask of it: the leaderboard's units
/// (a train and its head level, kept sorted), the emoji bubbles over trains (at most one
/// per train, reused) and the speed-up cooldown's visibility. The drawn rows, markers and
/// bubbles' pictures are built on top of this data. A scene singleton; main thread only.
class InGameUI : public Quilnar::Singleton<InGameUI> {
 public:
  /// One leaderboard entry.
  struct LeaderboardUnit {
    engine::Ref<Train> train;
    int level = 0;
    double stamp = 0.0;  ///< game time of the last level change
  };
  /// One emoji bubble; free again once its time is over or its train is gone.
  struct EmojiBubble {
    engine::Ref<Train> target;
    EmojiType type = EmojiType::Chase;
    double endTime = 0.0;
    bool active = false;
  };

  /// The train's unit takes its new head level and time stamp (made when missing); resorted.
  void UpdateTrainScore(Train& train);
  /// Drops every unit of the train; a missing train is ignored.
  void RemoveTrain(Train* train);
  /// Shows bubble `type` over `target` for `time` seconds of game time, in the bubble that
  /// last served that train when there is one.
  void ShowEmoji(EmojiType type, Train& target, float time);
  /// The player's train collected a coin box (`isCoin`) or an event item at `itemPos`
  /// (world): the picture that flies from there to the counter. Kept as the last collect
  /// until the drawn display plays it.
  void OnCollectItem(bool isCoin, glm::vec3 itemPos);
  /// Collects so far (coin boxes or event items) and the place of the last one.
  int CollectCount(bool isCoin) const { return isCoin ? coinCollects : eventItemCollects; }
  glm::vec3 LastCollectPos() const { return lastCollectPos; }
  /// Shows the speed-up cooldown ring: `activeTime` seconds of boost, then `cooldownTime`.
  void ShowCooldown(float activeTime, float cooldownTime) {
    cooldownShown = true;
    cooldownActiveTime = activeTime;
    cooldownWaitTime = cooldownTime;
  }
  /// Hides the speed-up cooldown.
  void HideCooldown() { cooldownShown = false; }
  bool CooldownShown() const { return cooldownShown; }
  /// The boost and cooldown lengths of the last `ShowCooldown`.
  float CooldownActiveTime() const { return cooldownActiveTime; }
  float CooldownWaitTime() const { return cooldownWaitTime; }

  /// Shown while a match is played; hidden at home.
  void Show() { shown = true; }
  void Hide() { shown = false; }
  bool Shown() const { return shown; }
  /// The countdown's seconds as the timer shows them.
  void SetTimeText(int seconds) { timeText = seconds; }
  int TimeText() const { return timeText; }
  /// Kill banner `index` (0: first kill, n: a streak of n + 1).
  void ShowKillNoti(int index) { lastKillNoti = index; ++killNotiCount; }
  int LastKillNoti() const { return lastKillNoti; }
  int KillNotiCount() const { return killNotiCount; }
  /// The speed-up hint, after `delay` seconds (negative: now).
  void ShowHowToSpeedUp(float delay) { speedUpHintDelay = delay; speedUpHintShown = true; }
  bool SpeedUpHintShown() const { return speedUpHintShown; }
  /// Points the boss warning at `boss`.
  void ShowBigCubeBossWarning(BigCubeBoss& boss);
  int BossWarnings() const { return bossWarnings; }
  /// The skill buttons read their stock again.
  void UpdateSkillButtonNumber() { ++skillButtonRefreshes; }
  /// The player's 0-based place on the leaderboard: its unit's index, or, without one (dead,
  /// not yet ranked), the number of units above its saved level.
  int GetMyRankIdx() const;
  /// The player's score: its head level's value (2 to the level + 1).
  long long Score() const;

  /// Units by level, highest first; on equal levels the one that got there first.
  const std::vector<LeaderboardUnit>& Leaderboard() const { return leaderboardTrains; }
  /// The bubble showing over `target` now, or nullptr.
  const EmojiBubble* BubbleOver(const Train& target) const;

 protected:
  void Created() override;
  void AfterFrame() override;

 private:
  void Sort();
  std::vector<LeaderboardUnit> leaderboardTrains;
  std::vector<EmojiBubble> emojiPool;
  bool cooldownShown = false;
  float cooldownActiveTime = 0.0f;
  float cooldownWaitTime = 0.0f;
  int coinCollects = 0;
  int eventItemCollects = 0;
  glm::vec3 lastCollectPos{0.0f};
  bool shown = false;
  int timeText = 0;
  int lastKillNoti = -1;
  int killNotiCount = 0;
  float speedUpHintDelay = 0.0f;
  bool speedUpHintShown = false;
  int bossWarnings = 0;
  int skillButtonRefreshes = 0;
  engine::Ref<BigCubeBoss> warnedBoss;
};
