#pragma once

#include "content/match_scene.hpp"
#include "profile/game_mode.hpp"

namespace engine {
class Engine;
class RoutineHandle;
}  // namespace engine

namespace app {

/// Plays the game's scene as a player's taps would: builds it (which starts the game up as
/// on a phone), loads a match through the loading sequence, answers the end-of-match flow
/// and goes home. Owned by the runner (or a benchmark) for one engine; main thread only.
class MatchDriver {
 public:
  /// Builds the game's scene from the shipped configuration asset of `engine`'s asset
  /// folder. Throws `ConfigError` naming the asset when it cannot be read.
  /// With `launchLoading` the launch loading screen comes first, as on a phone.
  explicit MatchDriver(engine::Engine& engine, bool launchLoading = false);
  /// Chooses `mode` (the big-cube offer declined) and runs the loading sequence to its end:
  /// the match is prepared and running when it returns.
  void Load(GameMode mode);
  /// The match is running.
  bool Running() const;
  /// Without a bot: one touch, which starts the player's train straight ahead.
  void RunStraight();
  /// Answers the end-of-match flow as a player would; true when the match goes on (revived).
  bool AnswerEnd();
  /// Takes the reward and presses home: the match is torn down.
  void GoHome();
  /// Stays home a little, so that what the services queued is sent.
  void Idle();
  const ::MatchScene& Scene() const { return scene; }

 private:
  void RunUntilDone(const engine::RoutineHandle& routine);

  engine::Engine& game;
  ::MatchScene scene;
};

}  // namespace app
