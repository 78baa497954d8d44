#pragma once

#include "app/match_summary.hpp"
#include "content/developer_tools.hpp"
#include "profile/game_mode.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class UserData;

namespace engine {
class Engine;
}

namespace app {

/// What a headless run is asked to do.
struct RunnerDefinition {
  std::filesystem::path dataDir;    ///< empty: the user's data folder
  std::filesystem::path assetsDir;  ///< empty: found automatically
  std::uint64_t seed = 0;
  /// A match of this mode; none: start-up, then the home scene for `frames` frames.
  std::optional<GameMode> mode;
  std::uint64_t frames = 600;
  /// Without a mode: stay home this many game seconds instead of `frames`.
  std::optional<double> homeSeconds;
  bool bot = false;
  /// Keep a new player's profile (the first mode card's mode is played); otherwise a new
  /// player's profile first gets one played match recorded, so every card is offered.
  bool fresh = false;
  /// Game seconds from Run after which the runner stops the match (end state "limit").
  double maxSeconds = 1800.0;
  /// Empty: no trace.
  std::filesystem::path trace;
  /// Frames per second of the simulated clock; none: as the start-up chooses by memory.
  std::optional<int> frameRate;
  /// Start as if the player had tapped the reminder with this id (empty: not).
  std::string openedFromNotification;
  /// Hours the game's local clock is shifted by.
  double clockOffsetHours = 0.0;
  /// Pace the run on the wall clock (see `RealtimePacing`); the run plays the same.
  bool realtime = false;
  /// Where the developers' save-data server listens; it opens with the console, for a
  /// profile with the developer name only.
  DeveloperTools::DeveloperToolsDefinition developer{};
  /// Told once, right after start-up, the port the save-data server listens on, or
  /// nothing when it did not open. Main thread.
  std::function<void(std::optional<std::uint16_t> port)> dataServerOpened;
  /// Set the profile's win streak to this before the match (the roster picks the opponents'
  /// difficulty row from it); none: as the profile has it.
  std::optional<int> winStreak;
  /// With a mode: matches played one after another in this one engine, going home between
  /// them (the game's restart); the first plays `seed`, each later one reseeds the game
  /// stream with a 32-bit seed drawn from a stream seeded with `seed` (its summary names it),
  /// so the same `seed` plays the same run. A later match stopped at the limit is given up
  /// through the in-match flag, as a player would, before going home.
  std::uint64_t matches = 1;
  /// Match i plays modeCycle[i % size]; empty: every match plays `mode`.
  std::vector<GameMode> modeCycle;
  /// Called after each match with its index (from 0) and summary; may be empty.
  std::function<void(std::uint64_t, const MatchSummary&)> afterMatch;
  /// Called once the engine is up, before the first frame (a recording or replay attaches here).
  std::function<void(engine::Engine&)> onStart;
};

/// Runs the game headless as on a phone: start-up (sheets, resources, the profile loaded,
/// repaired by its `Init`, counted and saved), the match scene, then either the home scene
/// for a number of frames or one match of a mode from preparation to the end, its end
/// answered, and back home (`matches` times). One engine per call; returns the last summary. Throws on a start-up
/// that cannot go on (a damaged configuration asset, a trace file that cannot be written).
MatchSummary RunHeadlessGame(const RunnerDefinition& definition);

/// The match figures of `summary` (head and highest level, kills, rank, revives, opponents
/// alive, loose cubes) read from the game's scene as it stands. The scene must be built.
void ReadMatchFigures(MatchSummary& summary);
/// Lines the analytics stand-in has written in `game`'s data folder.
std::uint64_t AnalyticsLines(engine::Engine& game);

/// Records one played Hunting match in `user` and saves it: what a new player's profile
/// gets before a run that needs every screen a first match opens.
void RecordPlayedMatch(UserData& user);

}  // namespace app
