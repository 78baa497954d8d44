#pragma once

#include "app/match_runner.hpp"
#include "app/match_summary.hpp"
#include "engine/input/replay_file.hpp"
#include "engine/input/replay_tap.hpp"
#include "framework/date_time.hpp"

#include <exception>
#include <filesystem>
#include <string>

namespace app {

/// Where a replay is played: its data folder (empty: a new one under the system's
/// temporary folder; a given one must be empty) and the run's assets and trace.
struct ReplayPlace {
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  std::filesystem::path trace;
};

/// Runs `def` as `RunHeadlessGame` does and writes everything needed to play it again to
/// `file`: the seed, this build's name, the assets' digest, the screen size, the data folder's kept files
/// at the start, the run's settings and every frame's lengths and input. Throws
/// engine::ReplayError when the file cannot be written.
MatchSummary RecordHeadlessGame(RunnerDefinition def, const std::filesystem::path& file);

/// Plays `file` back headless: its kept files restored into a fresh data folder, the run
/// started with its settings (a windowed run's scene as the window built it, see
/// `ReplayWindowRun`), each frame fed its recorded length and input. Throws
/// engine::ReplayError for a file of another build or other assets, a damaged one, or a run
/// that leaves the recording (naming the frame). A data folder it made itself is removed at the end.
MatchSummary ReplayHeadlessGame(const std::filesystem::path& file, const ReplayPlace& place);

/// Notes the device's local time now as `replay`'s start and has the running engine's local
/// clock read that start plus the run's real time from here on, so the recording keeps every
/// time the run saw. Once the engine is up, before its first frame.
void StartRecordedClock(engine::ReplayFile& replay);
/// `replay`'s start, for `Quilnar::LocalClock::FollowRun` in its replay. Throws
/// engine::ReplayError naming `file` when the start lies outside the calendar.
Quilnar::DateTime RecordedStart(const engine::ReplayFile& replay, const std::filesystem::path& file);

/// Notes a digest of the assets folder `assets` in `replay`, which its replay checks.
void NoteRecordedAssets(engine::ReplayFile& replay, const std::filesystem::path& assets);
/// Throws engine::ReplayError naming `file` and `assets` when the assets folder `assets` is not
/// the one `replay` was recorded with.
void CheckRecordedAssets(const engine::ReplayFile& replay, const std::filesystem::path& file,
                         const std::filesystem::path& assets);
/// Notes in `replay` digests of how the run ended, which its replay checks: of `summary` as
/// its plain lines print it, and of the bytes of the trace file `trace` (empty: the run had none).
/// After the run, its trace flushed.
void NoteRecordedEnd(engine::ReplayFile& replay, const MatchSummary& summary, const std::filesystem::path& trace);
/// True when `replay`'s run kept a trace, so its replay must keep one to check it.
bool RecordedTrace(const engine::ReplayFile& replay);
/// Throws engine::ReplayError naming `file` when the replay's `summary` or its trace file `trace`
/// differ from the recorded run's end, so a replay that comes out otherwise never passes.
void CheckRecordedEnd(const engine::ReplayFile& replay, const std::filesystem::path& file,
                      const MatchSummary& summary, const std::filesystem::path& trace);
/// "replay of FILE left the recording at frame N: WHAT" for `player`'s first failure.
std::string LeftRecording(const engine::ReplayPlayer& player, const std::filesystem::path& file);

/// Throws engine::ReplayError naming `file` and the frame when `player` saw the run leave the
/// recording or end before it did.
void CheckFollowed(const engine::ReplayPlayer& player, const std::filesystem::path& file);
/// Runs `run`; when it throws after `player` saw the run leave the recording, throws that
/// instead (naming the frame, the run's own error after it), as the run failed for leaving it.
template <class Run>
auto FollowingRecording(const engine::ReplayPlayer& player, const std::filesystem::path& file, Run&& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    if (player.Failure().empty()) throw;
    throw engine::ReplayError(LeftRecording(player, file) + "; then: " + e.what());
  }
}

/// The build name ("VERSION+ID", see `BuildIdentity`) this build writes into recordings and
/// accepts from them.
const char* ReplayBuild();

/// `value` as a recording's settings keep a number: hexadecimal floating point, exact.
std::string SettingNumber(double value);
/// The number kept as setting `name` of `replay`. Throws engine::ReplayError when it is none.
double ReadSettingNumber(const engine::ReplayFile& replay, const char* name);

}  // namespace app
