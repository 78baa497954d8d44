#include "app/match_summary.hpp"
#include "app/replay_run.hpp"
#include "app/window_recording.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/replay_file.hpp"
#include "engine/window/window_events.hpp"
#include "tests/app/summary_text.hpp"
#include "tests/support/engine_fixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

app::RunnerDefinition RunIn(const std::filesystem::path& data) {
  app::RunnerDefinition def;
  def.dataDir = data;
  def.assetsDir = test::SourceDir() / "data";
  def.seed = 11;
  return def;
}

// The recording starts from a profile that already has a match behind it, so the
// replay only ends the same if the kept files come back too.
TEST(ReplayRunTest, ARecordedBotMatchReplaysToTheSameSummaryAndTrace) {
  test::TempFolder data, place, work;
  app::RunnerDefinition warmUp = RunIn(data.Path());
  warmUp.mode = GameMode::Hunting;
  warmUp.bot = true;
  warmUp.maxSeconds = 2.0;
  app::RunHeadlessGame(warmUp);

  app::RunnerDefinition def = RunIn(data.Path());
  def.mode = GameMode::Survival;
  def.bot = true;
  def.maxSeconds = 8.0;
  def.trace = work.Path() / "recorded.jsonl";
  const std::filesystem::path file = work.Path() / "match.replay";
  const app::MatchSummary recorded = app::RecordHeadlessGame(def, file);

  const app::MatchSummary replayed =
      app::ReplayHeadlessGame(file, {place.Path() / "data", def.assetsDir, work.Path() / "replayed.jsonl"});
  EXPECT_EQ(test::PlainSummary(replayed), test::PlainSummary(recorded));
  const std::string trace = test::ReadText(work.Path() / "recorded.jsonl");
  EXPECT_GT(trace.size(), 0u);
  EXPECT_EQ(test::ReadText(work.Path() / "replayed.jsonl"), trace);
  EXPECT_NE(replayed.dataFolder, recorded.dataFolder);
}

TEST(ReplayRunTest, ARunThatLeavesTheRecordingOrAUsedFolderIsRefused) {
  test::TempFolder data, work;
  app::RunnerDefinition def = RunIn(data.Path());
  def.frames = 90;
  const std::filesystem::path file = work.Path() / "home.replay";
  app::RecordHeadlessGame(def, file);
  const auto refusal = [&](const std::filesystem::path& folder) -> std::string {
    try {
      app::ReplayHeadlessGame(file, {folder, def.assetsDir, {}});
    } catch (const engine::ReplayError& e) {
      return e.what();
    }
    return "played";
  };
  EXPECT_NE(refusal(data.Path()).find("needs an empty data folder"), std::string::npos) << refusal(data.Path());

  const struct {
    const char* name;
    std::function<void(engine::ReplayFile&)> change;
    const char* expected;
  } cases[] = {
      {"a frame twice as long", [](engine::ReplayFile& r) { r.frames[40].realSeconds *= 2.0; }, "frame 41 lasted"},
      {"frames missing", [](engine::ReplayFile& r) { r.frames.resize(50); }, "went on past the recording's 50"},
      {"frames left over", [](engine::ReplayFile& r) { r.frames.push_back(r.frames.back()); }, "the run ended after"},
      {"a start before the calendar", [](engine::ReplayFile& r) { r.startTicks = -1; }, "outside the calendar"},
  };
  const engine::ReplayFile original = engine::ReplayFile::Read(file, app::ReplayBuild());
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ReplayFile changed = original;
    c.change(changed);
    changed.Write(file);
    const std::string what = refusal(work.Path() / ("fresh" + std::to_string(run++)));
    EXPECT_NE(what.find(c.expected), std::string::npos) << what;
  }
}

// A windowed session as the window drives it, without a display: uneven frames, a finger
// on the joystick, the window sent away and back between two frames, made smaller, then
// closed, each through the window's own event handling.
TEST(ReplayRunTest, AWindowedSessionsTripsAwayAndResizesComeBackBeforeTheirFrames) {
  test::TempFolder data, place, work;
  app::WindowRunStart start;
  start.session.mode = "hunting";
  start.seed = 21;
  const std::filesystem::path assets = test::SourceDir() / "data";
  const std::filesystem::path file = work.Path() / "window.replay";
  std::string recorded;
  {
    app::WindowRecording recording(start, data.Path(), app::ReplayBuild());
    engine::EngineDefinition def;
    def.dataFolder = data.Path();
    def.assetFolder = assets;
    def.seed = start.seed;
    engine::Engine game(def);
    app::PrepareWindowEngine(game, start);
    engine::WindowEvents::Window window{{540, 960}, {540, 960}};
    engine::WindowEvents::FollowSize(game, window.pixels);
    recording.Attach(game);
    app::SessionRun run(game, start, /*steer=*/true, work.Path() / "recorded.jsonl");
    const auto send = [&](Uint32 type, Uint8 event) {
      SDL_Event e{};
      e.type = type;
      e.window.event = event;
      engine::WindowEvents::Route(e, game, window, true, &recording.Recorder());
    };
    engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
    for (int i = 0; i < 300; ++i) {
      if (i == 10) queue.Push(engine::InputEvent::MouseDown({270.0f, 300.0f}));
      if (i == 15) queue.Push(engine::InputEvent::MouseMove({330.0f, 340.0f}));
      if (i == 60) {
        send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
      }
      if (i == 120) {
        window = {{480, 880}, {480, 880}};
        send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED);
      }
      game.RunFrame(0.011 + 0.004 * (i % 5));
    }
    send(SDL_QUIT, 0);
    recorded = test::PlainSummary(run.Summary());
    recording.Finish(game, file);
  }
  const engine::ReplayFile kept = engine::ReplayFile::Read(file, app::ReplayBuild());
  ASSERT_EQ(kept.changes.size(), 5u);
  const std::uint64_t before60 = kept.changes[0].beforeFrame;  // the session's own start-up frames come first
  EXPECT_EQ(kept.changes[1].beforeFrame, before60);
  EXPECT_EQ(kept.changes[2], (engine::WindowChange{before60 + 60, engine::WindowChange::Kind::Resize, 480, 880}));
  EXPECT_EQ(kept.changes[4].beforeFrame, kept.frames.size());

  const app::MatchSummary replayed =
      app::ReplayHeadlessGame(file, {place.Path() / "data", assets, work.Path() / "replayed.jsonl"});
  EXPECT_EQ(test::PlainSummary(replayed), recorded);
  EXPECT_EQ(test::ReadText(work.Path() / "replayed.jsonl"), test::ReadText(work.Path() / "recorded.jsonl"));

  // A frame of the match made longer than the window measured it: the replay says where it left.
  engine::ReplayFile changed = kept;
  changed.frames[before60 + 30].realSeconds *= 2.0;
  changed.Write(file);
  try {
    app::ReplayHeadlessGame(file, {place.Path() / "again", assets, {}});
    ADD_FAILURE() << "a changed frame replayed without complaint";
  } catch (const engine::ReplayError& e) {
    EXPECT_NE(std::string(e.what()).find("frame " + std::to_string(before60 + 31) + " lasted"), std::string::npos)
        << e.what();
  }
}

}  // namespace
