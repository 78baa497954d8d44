#pragma once

#include "app/match_driver.hpp"
#include "content/developer_tools.hpp"
#include "profile/game_mode.hpp"

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// How the window opens the game; a recording of a windowed run keeps it, so that its
/// replay builds the same scene.
struct SessionStart {
  /// "hunting", "survival" or "event": straight into a match of that mode, played again
  /// and again; empty: the launch loading screen, then home, as on a phone.
  std::string mode;
  /// Without a mode: this meta-game screen opens over home (see `OpenMetaScreen`).
  std::string screen;
  /// The bot steers the match (and declines the milestone offers a bot would).
  bool bot = false;
  DeveloperTools::DeveloperToolsDefinition developer{};
};

/// The mode named "hunting", "survival" or "event"; none for anything else.
std::optional<GameMode> ModeOf(const std::string& name);

/// The game's scene as a windowed run opens it (see `SessionStart`). Building it runs the
/// frames the scene's start-up and a match's loading take. Owned by the caller for one
/// engine; main thread.
class WindowedSession {
 public:
  /// `steer`: add the bot when `start` asks for one (a replay leaves it out: the
  /// recorded input it gave is played instead).
  WindowedSession(engine::Engine& game, const SessionStart& start, bool steer);
  MatchDriver& Driver() { return *match; }

 private:
  std::optional<MatchDriver> match;
};

}  // namespace app
