#pragma once

#include "framework/singleton.hpp"
#include "match/game_state.hpp"

/// The end-of-match flow's state: opened by the match controller at the end of a match, it
/// offers a revive (or more time after a time-out) while the match allows one, and otherwise
/// goes on to the reward. The drawn panels read and answer it. A scene singleton; main
/// thread only.
class EndGameFlow : public Quilnar::Singleton<EndGameFlow> {
 public:
  enum class Panel { Closed, Revive, Reward };

  /// The match ended with `endStage`.
  void Open(GameState endStage);
  /// The player takes the (paid) revive: `Revive` after a death, `AddTime` after a time-out.
  void AcceptRevive();
  /// The player declines the revive: on to the reward.
  void DeclineRevive() { panel = Panel::Reward; }
  /// The reward taken and home pressed: the match is torn down.
  void GoHome();

  Panel Current() const { return panel; }
  GameState EndStage() const { return endStage; }
  int Opened() const { return opened; }

 private:
  Panel panel = Panel::Closed;
  GameState endStage = GameState::Prepare;
  int opened = 0;
};
