/*
 * Records a game played in a window and plays such a recording back. WindowRecording is built from
 * the start settings, attached to the engine to tap its input, and finished with the run's
 * summary, which writes the file. ReplayWindowRun rebuilds the same start, feeds the recorded
 * input and frame lengths to a new engine, and applies the recorded window changes between frames.
 * SessionRun and PrepareWindowEngine are the steps that a run's start and its summary go through.
 * For a replay to follow its recording, what is written here and what is read back must stay in
 * step.
 */
#include "app/window_recording.hpp"

#include "app/match_runner.hpp"
#include "app/replay_run.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "framework/local_clock.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "profile/user_data.hpp"
#include "sdk/notification_service.hpp"

#include <string>

namespace app {
namespace {

// Written as the "run" setting and tested by IsWindowRun to tell these recordings from others.
constexpr const char* WINDOW_RUN = "window";

// Reads back the settings written by the WindowRecording constructor, so a key changed in one
// place must change in the other. An empty mode is let through; a mode that is set but unknown
// throws.
WindowRunStart StartOf(const engine::ReplayFile& replay) {
  WindowRunStart start;
  start.seed = replay.seed;
  start.session.mode = replay.Setting("mode");
  if (!start.session.mode.empty() && !ModeOf(start.session.mode))
    throw engine::ReplayError("the replay's mode '" + start.session.mode + "' is unknown");
  start.session.screen = replay.Setting("screen");
  start.session.bot = replay.Setting("bot") == "1";
  // The save-data server of a developer's profile listens on a free port, so the replay
  // never fights the game it was recorded from for the port.
  start.session.developer.dataServerPort = 0;
  start.openedFromNotification = replay.Setting("opened-from-notification");
  start.clockOffsetHours = ReadSettingNumber(replay, "clock-offset");
  return start;
}

// The same calls the window's events made (see WindowEvents::Route).
void Apply(const engine::WindowChange& change, engine::Engine& game) {
  using Kind = engine::WindowChange::Kind;
  switch (change.kind) {
    case Kind::Resize: {
      // Sets the size only when it differs. This case returns early because a resize does not
      // change whether the game is in the background, on which the sound below depends.
      engine::Screen& screen = engine::Screen::Of(game);
      if (screen.Width() != change.width || screen.Height() != change.height)
        screen.SetSize(change.width, change.height);
      return;
    }
    case Kind::Background: game.EnterBackground(); break;
    case Kind::Foreground: game.EnterForeground(); break;
    case Kind::Quit: game.RequestQuit(); break;
  }
  // Asks the engine for its state instead of going by the kind of change, so the sound follows
  // what the engine settled on.
  engine::AudioSystem::Of(game).SetPaused(game.InBackground());
}

}  // namespace

void PrepareWindowEngine(engine::Engine& game, const WindowRunStart& start) {
  Quilnar::LocalClock::SetOffsetHours(start.clockOffsetHours);
  if (!start.openedFromNotification.empty())
    sdk::NotificationService::Of(game).SetOpenedFromNotification(start.openedFromNotification);
}

// An empty trace path means no trace; `trace` is then null, which Summary tests. The coins are
// noted here so that Summary can give the balance before and after.
SessionRun::SessionRun(engine::Engine& engine, const WindowRunStart& start, bool steer,
                       const std::filesystem::path& tracePath)
    : game(engine),
      seed(start.seed),
      trace(tracePath.empty() ? nullptr : &MatchTrace::Open(engine, tracePath)),
      session(engine, start.session, steer),
      coinsBefore(UserData::Cache().Coin()) {}

// Reads live state from the game manager, the engine's clock and the user data, so call it while
// the engine still exists and the match's figures are in place.
MatchSummary SessionRun::Summary() {
  MatchSummary summary;
  summary.seed = seed;
  const GameManager& gm = *GameManager::I();
  summary.mode = std::string(::GameModeName(gm.Mode));
  summary.endState = GameStateName(gm.Stage);
  summary.playTime = game.GetClock().GameTime();
  ReadMatchFigures(summary);
  summary.coinsBefore = coinsBefore;
  summary.coinsAfter = UserData::Cache().Coin();
  summary.analyticsEvents = AnalyticsLines(game);
  if (trace) {
    trace->Flush();
    summary.traceLines = trace->Lines();
  }
  summary.dataFolder = game.DataFolder().string();
  return summary;
}

// The data folder's files are taken here, so build the recording before the run starts to change
// them. A replay needs the profile as it was at the start.
WindowRecording::WindowRecording(const WindowRunStart& start, const std::filesystem::path& dataFolder,
                                 const char* build)
    : recorder(std::make_unique<engine::ReplayRecorder>()) {
  replay.build = build;
  replay.seed = start.seed;
  replay.files = engine::ReplayFile::KeepFolder(dataFolder);
  auto& s = replay.settings;
  s.emplace_back("run", WINDOW_RUN);
  s.emplace_back("mode", start.session.mode);
  s.emplace_back("screen", start.session.screen);
  s.emplace_back("bot", start.session.bot ? "1" : "0");
  s.emplace_back("opened-from-notification", start.openedFromNotification);
  s.emplace_back("clock-offset", SettingNumber(start.clockOffsetHours));
}

// Call once the window has its size, because the size noted here is the one the replay sets before
// it builds the session. The input system gets a plain pointer to the recorder, so this object
// must live until Finish takes the tap away.
void WindowRecording::Attach(engine::Engine& game) {
  const engine::Screen& screen = engine::Screen::Of(game);
  replay.screenWidth = screen.Width();
  replay.screenHeight = screen.Height();
  NoteRecordedAssets(replay, game.AssetFolder());
  StartRecordedClock(replay);
  engine::InputSystem::Of(game).SetReplayTap(recorder.get());
}

void WindowRecording::Finish(engine::Engine& game, const std::filesystem::path& file, const MatchSummary& summary,
                             const std::filesystem::path& trace) {
  // The tap goes first, so no input reaches the recorder once its contents are moved. The file is
  // written last, when the frames and the notes on the end are in `replay`.
  engine::InputSystem::Of(game).SetReplayTap(nullptr);
  recorder->MoveInto(replay);
  NoteRecordedEnd(replay, summary, trace);
  replay.Write(file);
}

bool IsWindowRun(const engine::ReplayFile& replay) { return replay.Setting("run") == WINDOW_RUN; }

MatchSummary ReplayWindowRun(const engine::ReplayFile& replay, const std::filesystem::path& file,
                             const ReplayPlace& place) {
  const WindowRunStart start = StartOf(replay);
  const Quilnar::DateTime startTime = RecordedStart(replay, file);
  engine::EngineDefinition def;
  def.dataFolder = place.dataDir;
  def.assetFolder = place.assetsDir;
  def.seed = replay.seed;
  // Declared outside the lambda, so it outlives the engine that points to it and can still be
  // checked after the run.
  engine::ReplayPlayer player(replay);
  MatchSummary summary;
  FollowingRecording(player, file, [&] {
    engine::Engine game(def);
    PrepareWindowEngine(game, start);
    Quilnar::LocalClock::FollowRun(startTime);
    // The window gave the game its size before anything was built.
    engine::Screen& screen = engine::Screen::Of(game);
    if (screen.Width() != replay.screenWidth || screen.Height() != replay.screenHeight)
      screen.SetSize(replay.screenWidth, replay.screenHeight);
    engine::InputSystem::Of(game).SetReplayTap(&player);
    // Frame lengths come from the recording as well, so the game's time does not depend on how
    // fast this machine runs.
    game.SetFrameLengths(&player);
    SessionRun run(game, start, /*steer=*/false, place.trace);
    std::size_t next = 0;
    for (;;) {
      // Applies the changes due before the next frame, in recorded order: one with beforeFrame 0
      // comes before the first frame. This runs ahead of the end test, so in a recording of 100
      // frames a change with beforeFrame 100 is still applied after the last frame.
      while (next < replay.changes.size() && replay.changes[next].beforeFrame <= player.FramesPlayed())
        Apply(replay.changes[next++], game);
      // Ends on a quit, recorded or asked for by the game itself, or when the recorded frames are
      // used up.
      if (game.QuitRequested() || player.FramesPlayed() >= replay.frames.size()) break;
      game.RunFrame();
    }
    // Must be taken inside the lambda, as the engine and the session are gone when it returns.
    summary = run.Summary();
    engine::InputSystem::Of(game).SetReplayTap(nullptr);
    game.SetFrameLengths(nullptr);
  });
  CheckFollowed(player, file);
  return summary;
}

}  // namespace app
