#pragma once

#include "content/match_scene.hpp"
#include "engine/core/handle.hpp"
#include "profile/game_mode.hpp"

#include <functional>

namespace engine {
class Button;
class Engine;
class RoutineHandle;
}  // namespace engine
class EndGamePopup;

namespace app {

/// How the driver plays the scene around the match.
struct MatchDriverOptions {
  /// The launch loading screen comes first, as on a phone.
  bool launchLoading = false;
  /// The Survival milestone offer is declined as a player would (the runner and the bot);
  /// a person at the window answers it themselves.
  bool declineOffers = true;
  /// Where the developers' save-data server listens (it opens for the developer name only).
  DeveloperTools::DeveloperToolsDefinition developer{};
};

/// Plays the game's scene as a player's taps would: builds it (which starts the game up as
/// on a phone), loads a match through the loading sequence, answers the end-of-match flow
/// and goes home. Owned by the runner (or a benchmark) for one engine; main thread only.
class MatchDriver {
 public:
  /// Builds the game's scene from the shipped configuration asset of `engine`'s asset
  /// folder. Throws `ConfigError` naming the asset when it cannot be read.
  explicit MatchDriver(engine::Engine& engine, const MatchDriverOptions& options = {});
  /// Chooses `mode` (the big-cube offer declined) and runs the loading sequence to its end:
  /// the match is prepared and running when it returns.
  void Load(GameMode mode);
  /// The match is running.
  bool Running() const;
  /// Without a bot: one touch, which starts the player's train straight ahead.
  void RunStraight();
  /// Answers the end-of-match flow as a player would, through its buttons: declines the
  /// revive when the panel lets them, else takes the free tickets and revives with one.
  /// True when the match goes on (revived). Throws when a button it needs never comes up.
  bool AnswerEnd();
  /// Takes the reward and presses home: the match is torn down. A match still running (stopped
  /// at a limit) is torn down at once. Throws when the reward panel's Home never comes up.
  void GoHome();
  /// Stays home a little, so that what the services queued is sent.
  void Idle();
  const ::MatchScene& Scene() const { return scene; }

 private:
  void RunUntilDone(const engine::RoutineHandle& routine);
  /// Runs frames until `done` holds, at most `maxFrames`; whether it holds.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  /// A tap at the button's centre once a finger can reach it and it stands still, and the
  /// frames that takes; false when it cannot within the end flow's wait.
  bool Press(const engine::Ref<engine::Button>& button);
  /// The end-of-match popup that is open, or nullptr.
  EndGamePopup* OpenEndGamePopup() const;

  engine::Engine& game;
  ::MatchScene scene;
};

}  // namespace app
