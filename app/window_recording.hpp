#pragma once

#include "app/match_summary.hpp"
#include "app/windowed_session.hpp"
#include "engine/input/replay_file.hpp"
#include "engine/input/replay_tap.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class MatchTrace;

namespace engine {
class Engine;
}

namespace app {

struct ReplayPlace;

/// How a windowed run was started, all a replay needs besides its frames.
struct WindowRunStart {
  SessionStart session;
  std::uint64_t seed = 0;
  std::string openedFromNotification;
  double clockOffsetHours = 0.0;
};

/// What a windowed run's start does to the engine before anything is built: the local
/// clock's shift and the reminder the game was opened from.
void PrepareWindowEngine(engine::Engine& game, const WindowRunStart& start);

/// The game's scene of a windowed run (or of its replay) with what its summary reads: the
/// trace, opened before the scene is built, and the coins the profile had once it was up.
/// Main thread; one per engine.
class SessionRun {
 public:
  /// Builds the session (running its start-up frames). `trace` empty: none.
  SessionRun(engine::Engine& game, const WindowRunStart& start, bool steer, const std::filesystem::path& trace);
  /// The summary of the run as it stands: the last match's mode chosen ("Hunting" before
  /// any), the match controller's state ("Prepare" at home), game seconds since the start,
  /// the match's figures, coins, analytics lines and trace lines; "as found", no screens.
  MatchSummary Summary();
  WindowedSession& Session() { return session; }

 private:
  engine::Engine& game;
  std::uint64_t seed;
  MatchTrace* trace;
  WindowedSession session;
  std::int64_t coinsBefore;
};

/// Records a windowed run: the data folder's files as they are when it is made (so make it
/// before the engine starts), the start, the screen the window gave the game, then every
/// frame's lengths and input and every change the window made (hand `Recorder()` to the
/// windowed driver too). Main thread.
class WindowRecording {
 public:
  WindowRecording(const WindowRunStart& start, const std::filesystem::path& dataFolder, const char* build);
  /// Taps `game`'s input and notes its screen size: after the window gave the game its
  /// size, before the session is built (its start-up frames are recorded too).
  void Attach(engine::Engine& game);
  engine::ReplayRecorder& Recorder() { return *recorder; }
  /// Detaches from `game` and writes the recording to `file`, with how the run ended: its
  /// `summary` and its trace file `trace` (empty: none), flushed. Throws engine::ReplayError.
  void Finish(engine::Engine& game, const std::filesystem::path& file, const MatchSummary& summary,
              const std::filesystem::path& trace);

 private:
  engine::ReplayFile replay;
  std::unique_ptr<engine::ReplayRecorder> recorder;
};

/// True when `replay` was recorded in the window.
bool IsWindowRun(const engine::ReplayFile& replay);

/// Plays a windowed recording back headless in `place` (its data folder fresh and empty):
/// the same scene built, each frame fed its recorded length and input, each window change
/// made again before the frame it came before. Throws engine::ReplayError for a run that
/// leaves the recording.
MatchSummary ReplayWindowRun(const engine::ReplayFile& replay, const std::filesystem::path& file,
                             const ReplayPlace& place);

}  // namespace app
