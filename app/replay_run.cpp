/*
 * Records a headless match into a replay file and plays such files back, checking that the run
 * comes out the same. Recording collects the data folder's files and the run's settings before the
 * run, the screen size, asset digest and start time once the engine is up, and the input and end
 * digests after it. Playback checks the assets and the start time first, then restores the files,
 * runs with the recorded input and compares the end. Settings travel as named strings, so the side
 * that writes a name and the side that reads it must change together.
 */
#include "app/replay_run.hpp"

#include "app/build_identity.hpp"
#include "app/window_recording.hpp"
#include "engine/core/build_settings.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/replay_tap.hpp"
#include "engine/render/screen.hpp"
#include "framework/local_clock.hpp"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <random>
#include <string>
#include <system_error>

namespace app {
namespace {

const char* ModeKey(GameMode mode) {
  switch (mode) {
    case GameMode::Hunting: return "hunting";
    case GameMode::Survival: return "survival";
    case GameMode::Event: return "event";
  }
  // A value outside the three cases is stored as hunting, so the result is never null.
  return "hunting";
}

// An option that was not set is stored as an empty string, which keeps it apart from a real zero:
// `RunOf` leaves such an option unset. The seed goes into the file's own field, and the data,
// assets and trace paths are left out because the replay is given its own.
void StoreRun(const RunnerDefinition& def, engine::ReplayFile& file) {
  auto& s = file.settings;
  s.emplace_back("mode", def.mode ? ModeKey(*def.mode) : "");
  s.emplace_back("bot", def.bot ? "1" : "0");
  s.emplace_back("fresh", def.fresh ? "1" : "0");
  s.emplace_back("max-seconds", SettingNumber(def.maxSeconds));
  s.emplace_back("frames", std::to_string(def.frames));
  s.emplace_back("home-seconds", def.homeSeconds ? SettingNumber(*def.homeSeconds) : "");
  s.emplace_back("frame-rate", def.frameRate ? std::to_string(*def.frameRate) : "");
  s.emplace_back("opened-from-notification", def.openedFromNotification);
  s.emplace_back("clock-offset", SettingNumber(def.clockOffsetHours));
}

// Undoes `StoreRun`. An empty mode leaves `def.mode` unset, while any other unknown word is an
// error, so that a replay cannot quietly start another kind of run.
RunnerDefinition RunOf(const engine::ReplayFile& file) {
  RunnerDefinition def;
  def.seed = file.seed;
  const std::string mode = file.Setting("mode");
  if (mode == "hunting") def.mode = GameMode::Hunting;
  else if (mode == "survival") def.mode = GameMode::Survival;
  else if (mode == "event") def.mode = GameMode::Event;
  else if (!mode.empty()) throw engine::ReplayError("the replay's mode '" + mode + "' is unknown");
  def.bot = file.Setting("bot") == "1";
  def.fresh = file.Setting("fresh") == "1";
  def.maxSeconds = ReadSettingNumber(file, "max-seconds");
  // `std::stoull` and `std::stoi` throw standard exceptions on text that is no number or is out of
  // range; they are turned into the one error type that callers expect.
  try {
    def.frames = std::stoull(file.Setting("frames"));
    if (const std::string rate = file.Setting("frame-rate"); !rate.empty()) def.frameRate = std::stoi(rate);
  } catch (const std::exception&) {
    throw engine::ReplayError("the replay's frames or frame rate is not a number");
  }
  if (const std::string home = file.Setting("home-seconds"); !home.empty())
    def.homeSeconds = ReadSettingNumber(file, "home-seconds");
  def.openedFromNotification = file.Setting("opened-from-notification");
  def.clockOffsetHours = ReadSettingNumber(file, "clock-offset");
  return def;
}

// A named folder may be missing or empty. One with files in it is refused, since they would mix
// with the restored ones and change what the run reads.
std::filesystem::path FreshFolder(const std::filesystem::path& asked) {
  std::error_code error;
  if (!asked.empty()) {
    if (std::filesystem::exists(asked, error) && !std::filesystem::is_empty(asked, error))
      throw engine::ReplayError("a replay needs an empty data folder; " + asked.string() + " is not empty");
    std::filesystem::create_directories(asked);
    return asked;
  }
  std::random_device entropy;  // only names the folder; nothing of the run draws from it
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cubetrain-replay-" + std::to_string(entropy()));
    // `create_directory` returns false when the name is already taken, so a clash just draws
    // another number; after sixteen tries it gives up.
    if (std::filesystem::create_directory(folder, error)) return folder;
  }
  throw engine::ReplayError("cannot make a fresh data folder for the replay");
}

// The replay's data folder. One the replay made for itself is removed when the replay ends,
// however it ends, so none is left behind; one the user named is kept for them to look at.
class ReplayDataFolder {
 public:
  // `made` follows from whether a path was asked for, not from who created the folder: a named
  // folder that did not exist is created here and still kept at the end.
  explicit ReplayDataFolder(const std::filesystem::path& asked) : path(FreshFolder(asked)), made(asked.empty()) {}
  ~ReplayDataFolder() {
    std::error_code ignored;  // a folder that cannot go stays; the replay's own result matters more
    if (made) std::filesystem::remove_all(path, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other is still in use.
  ReplayDataFolder(const ReplayDataFolder&) = delete;
  ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
  bool made;
};

// Stored in place of a digest when the run had no trace; `RecordedTrace` tells the two cases apart
// by it.
constexpr const char* NO_TRACE = "none";

// The digest covers the printed text, so a change to what `WritePlain` prints changes the digest
// of the same match.
std::string PlainDigest(const MatchSummary& summary) {
  std::ostringstream text;
  WritePlain(summary, text);
  return engine::ReplayFile::Digest(text.str());
}

std::string TraceDigest(const std::filesystem::path& trace) {
  if (trace.empty()) return NO_TRACE;
  // Binary mode keeps the bytes as they are on disk, with no line-end translation to alter the
  // digest.
  std::ifstream in(trace, std::ios::binary);
  return engine::ReplayFile::Digest(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The trace a replay keeps only to check it against the recording's, removed at its end.
class CheckTrace {
 public:
  // There are three cases. A path the user asked for is used and kept; a recording without a trace
  // leaves the path empty, so the replay writes none; otherwise a temporary name is picked, and
  // the run itself creates the file.
  CheckTrace(const engine::ReplayFile& replay, const std::filesystem::path& asked) : path(asked) {
    if (!path.empty() || !RecordedTrace(replay)) return;
    std::random_device entropy;  // only names the file; nothing of the run draws from it
    path = std::filesystem::temp_directory_path() / ("cubetrain-replay-trace-" + std::to_string(entropy()) + ".jsonl");
    made = true;
  }
  ~CheckTrace() {
    std::error_code ignored;
    if (made) std::filesystem::remove(path, ignored);
  }
  CheckTrace(const CheckTrace&) = delete;
  CheckTrace& operator=(const CheckTrace&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
  bool made = false;
};

}  // namespace

void NoteRecordedEnd(engine::ReplayFile& replay, const MatchSummary& summary, const std::filesystem::path& trace) {
  replay.settings.emplace_back("end-summary", PlainDigest(summary));
  replay.settings.emplace_back("end-trace", TraceDigest(trace));
}

bool RecordedTrace(const engine::ReplayFile& replay) { return replay.Setting("end-trace") != NO_TRACE; }

void CheckRecordedEnd(const engine::ReplayFile& replay, const std::filesystem::path& file,
                      const MatchSummary& summary, const std::filesystem::path& trace) {
  const auto check = [&](const char* what, const std::string& recorded, const std::string& here) {
    if (recorded != here)
      throw engine::ReplayError("replay of " + file.string() + ": the replay ended differently: " + what +
                                " digest " + here + " where the recording has '" + recorded + "'");
  };
  check("summary", replay.Setting("end-summary"), PlainDigest(summary));
  // When the recording had no trace there is nothing to compare with, even if the user asked the
  // replay to write one.
  if (RecordedTrace(replay)) check("trace", replay.Setting("end-trace"), TraceDigest(trace));
}

void NoteRecordedAssets(engine::ReplayFile& replay, const std::filesystem::path& assets) {
  replay.settings.emplace_back("assets", engine::ReplayFile::DigestFolder(assets));
}

void CheckRecordedAssets(const engine::ReplayFile& replay, const std::filesystem::path& file,
                         const std::filesystem::path& assets) {
  const std::filesystem::path folder = engine::AssetFolder::Resolve(assets);
  const std::string recorded = replay.Setting("assets");
  const std::string here = engine::ReplayFile::DigestFolder(folder);
  if (recorded != here)
    throw engine::ReplayError("replay file " + file.string() + " was recorded with assets of digest '" + recorded +
                              "'; the assets folder " + folder.string() + " has digest " + here +
                              ", which cannot play it the same");
}

std::string LeftRecording(const engine::ReplayPlayer& player, const std::filesystem::path& file) {
  return "replay of " + file.string() + " left the recording at frame " + std::to_string(player.FailedFrame()) +
         ": " + player.Failure();
}

// Covers both ways to leave a recording: the player noted a failure during the run, or the run
// stopped with recorded frames or input still left. In the second case the frame named is the one
// after the last played, so 120 played frames give frame 121.
void CheckFollowed(const engine::ReplayPlayer& player, const std::filesystem::path& file) {
  if (!player.Failure().empty()) throw engine::ReplayError(LeftRecording(player, file));
  if (const std::string left = player.Unfinished(); !left.empty())
    throw engine::ReplayError("replay of " + file.string() + " left the recording at frame " +
                              std::to_string(player.FramesPlayed() + 1) + ": " + left);
}

const char* ReplayBuild() { return BuildIdentity(); }

// Without a precision, `std::to_chars` writes the shortest text that reads back as the same
// double, whatever the locale: 0.5 becomes "1p-1". It adds no terminating null, so the string's
// end comes from `result.ptr`.
std::string SettingNumber(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::hex);
  return std::string(text, result.ptr);
}

double ReadSettingNumber(const engine::ReplayFile& replay, const char* name) {
  const std::string text = replay.Setting(name);
  double value = 0.0;
  // The hex format takes no "0x" prefix, matching what `SettingNumber` writes. The whole text must
  // be used up, so an empty setting or one with trailing characters is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::hex);
  if (error != std::errc{} || end != text.data() + text.size())
    throw engine::ReplayError(std::string("the replay's setting ") + name + " '" + text + "' is not a number");
  return value;
}

void StartRecordedClock(engine::ReplayFile& replay) {
  // The clock is started from the stored ticks rather than from a second reading of the time, so
  // the recorded run and its replay count from the same value.
  replay.startTicks = Quilnar::DateTime::Now().Ticks();
  Quilnar::LocalClock::FollowRun(Quilnar::DateTime(replay.startTicks));
}

Quilnar::DateTime RecordedStart(const engine::ReplayFile& replay, const std::filesystem::path& file) {
  // Both ends of the range are allowed. The check comes before a `DateTime` is built from a number
  // that was read from a file.
  if (replay.startTicks < 0 || replay.startTicks > Quilnar::DateTime::MAX_TICKS)
    throw engine::ReplayError("replay file " + file.string() + " starts at " + std::to_string(replay.startTicks) +
                              " ticks, outside the calendar");
  return Quilnar::DateTime(replay.startTicks);
}

MatchSummary RecordHeadlessGame(RunnerDefinition def, const std::filesystem::path& file) {
  engine::ReplayFile replay;
  replay.build = ReplayBuild();
  replay.seed = def.seed;
  const std::filesystem::path data =
      engine::DataFolder::Resolve(def.dataDir.empty() ? std::nullopt : std::optional(def.dataDir));
  // Taken before the run, which may change these files; the replay has to start from the state
  // they had then.
  replay.files = engine::ReplayFile::KeepFolder(data);
  StoreRun(def, replay);
  // Declared outside the run because the engine holds a pointer to it as its input tap until the
  // run is over.
  engine::ReplayRecorder recorder;
  // These values can be read only from a running engine, so they are noted here rather than next
  // to the settings above. This replaces any `onStart` the caller had set in its own copy of
  // `def`.
  def.onStart = [&](engine::Engine& game) {
    const glm::vec2 size = engine::Screen::Of(game).Size();
    replay.screenWidth = static_cast<int>(size.x);
    replay.screenHeight = static_cast<int>(size.y);
    NoteRecordedAssets(replay, game.AssetFolder());
    StartRecordedClock(replay);
    engine::InputSystem::Of(game).SetReplayTap(&recorder);
  };
  const MatchSummary summary = RunHeadlessGame(def);  // the engine, and with it the tap, is gone
  recorder.MoveInto(replay);
  NoteRecordedEnd(replay, summary, def.trace);
  // Written last, so a run that throws leaves no new recording behind.
  replay.Write(file);
  return summary;
}

MatchSummary ReplayHeadlessGame(const std::filesystem::path& file, const ReplayPlace& place) {
  const engine::ReplayFile replay = engine::ReplayFile::Read(file, ReplayBuild());
  // The assets and the start are checked before any folder is made, so a recording that cannot be
  // played leaves nothing on disk.
  CheckRecordedAssets(replay, file, place.assetsDir);
  const Quilnar::DateTime start = RecordedStart(replay, file);
  const bool windowRun = IsWindowRun(replay);
  RunnerDefinition def = windowRun ? RunnerDefinition{} : RunOf(replay);
  // Both guards live until this function returns or throws, so the folder and the trace are still
  // there when the end is checked.
  const ReplayDataFolder data(place.dataDir);
  const CheckTrace trace(replay, place.trace);
  // A windowed recording goes through its own runner, but gets the same fresh folder, trace path
  // and end check as a headless one.
  if (windowRun) {
    ReplayPlace fresh = place;
    fresh.dataDir = data.Path();
    fresh.trace = trace.Path();
    engine::ReplayFile::RestoreFolder(replay.files, fresh.dataDir);
    const MatchSummary summary = ReplayWindowRun(replay, file, fresh);
    CheckRecordedEnd(replay, file, summary, fresh.trace);
    return summary;
  }
  def.dataDir = data.Path();
  def.assetsDir = place.assetsDir;
  def.trace = trace.Path();
  // Must come before the run starts, so that the game finds the recorded files when it loads its
  // data.
  engine::ReplayFile::RestoreFolder(replay.files, def.dataDir);
  engine::ReplayPlayer player(replay);
  def.onStart = [&](engine::Engine& game) {
    // Only a different size is set: setting it also resets the safe area to the whole screen.
    engine::Screen& screen = engine::Screen::Of(game);
    if (screen.Size() != glm::vec2(replay.screenWidth, replay.screenHeight))
      screen.SetSize(replay.screenWidth, replay.screenHeight);
    Quilnar::LocalClock::FollowRun(start);
    // The player supplies both the input and the frame lengths; with either one missing, the run
    // would drift from the recording.
    engine::InputSystem::Of(game).SetReplayTap(&player);
    game.SetFrameLengths(&player);
  };
  const MatchSummary summary = FollowingRecording(player, file, [&] { return RunHeadlessGame(def); });
  // Comes before the end check, so a run that went astray is reported by the frame where it left
  // and not just by a digest that differs.
  CheckFollowed(player, file);
  CheckRecordedEnd(replay, file, summary, def.trace);
  return summary;
}

}  // namespace app
