#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The widest shift of the local clock the command line takes, either way (a century).
inline constexpr double MAX_CLOCK_OFFSET_HOURS = 24.0 * 365.0 * 100.0;

/// What the player or a developer asked for on the command line.
struct Options {
  std::filesystem::path dataDir;    ///< empty: the user's data folder
  std::filesystem::path assetsDir;  ///< empty: found next to the program or in the source tree
  bool headless = false;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  std::string openedFromNotification;
  /// Windowed: save what the window shows here after `after` seconds of real time, then quit
  /// (with --record and --after alone, the run just ends then).
  std::filesystem::path screenshot;
  double after = 2.0;
  /// Windowed: a touch held at this window point (pixels from the top-left) from the start.
  std::optional<glm::vec2> press;
  /// Windowed: samples per pixel for smooth edges (0: none; software renderers run faster without).
  int multisamples = 4;
  /// A match of this mode, "hunting", "survival" or "event" (windowed: the player steers);
  /// empty: headless, the home scene; windowed, the demonstration scene.
  std::string mode;
  /// Headless match: a bot steers the player's train; without it the train runs straight.
  bool bot = false;
  /// Headless match: keep a new player's profile as it is (only the first mode card is
  /// offered, so the first card's mode is played).
  bool fresh = false;
  /// Headless match: game seconds from the start after which the runner stops it.
  std::optional<double> maxSeconds;
  /// Headless match: the summary as one JSON object instead of key: value lines.
  bool json = false;
  /// Headless match: one JSON line per match event is written here.
  std::filesystem::path trace;
  /// Windowed: open this meta-game screen over the game's scene (see `--help`).
  std::string screen;
  /// Headless: visit every meta-game screen as a player would and print what changed.
  bool tour = false;
  /// Hours the game's local clock is shifted by (the daily, idle and wheel waits read it).
  double clockOffsetHours = 0.0;
  /// Headless: pace the run on the wall clock, so the data server can be used while it runs.
  bool realtime = false;
  /// The developers' save-data server's port instead of the build setting's (0: a free one).
  std::optional<std::uint16_t> dataServerPort;
  /// Write a replay of the run here (empty: none); headless or in the window.
  std::filesystem::path record;
  /// Windowed: play this input script as the window's own events (see `engine::InputScript`).
  std::filesystem::path inputScript;
  /// `--after` was given (with --record it ends the windowed run).
  bool afterGiven = false;
  /// Headless: play this replay back instead of a new run (empty: none).
  std::filesystem::path replay;
};

/// The outcome of reading the command line: either options to run with, or an exit
/// (help and version print and exit 0; a bad argument prints what is wrong and exits 2).
struct ParseResult {
  Options options;
  std::optional<int> exitCode;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
