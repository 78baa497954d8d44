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

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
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

  // A replay whose trace comes out otherwise is refused, also when it keeps none of its own.
  engine::ReplayFile changed = engine::ReplayFile::Read(file, app::ReplayBuild());
  for (auto& [key, value] : changed.settings)
    if (key == "end-trace") value = "0123456789abcdef";
  changed.Write(file);
  try {
    app::ReplayHeadlessGame(file, {place.Path() / "again", def.assetsDir, {}});
    ADD_FAILURE() << "replayed without complaint";
  } catch (const engine::ReplayError& e) {
    EXPECT_NE(std::string(e.what()).find("the replay ended differently: trace digest"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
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
      {"a frame twice as long", [](engine::ReplayFile& r) { r.frames[40].realSeconds *= 2.0; }, "left the recording at frame 41: it lasted"},
      {"frames missing", [](engine::ReplayFile& r) { r.frames.resize(50); }, "left the recording at frame 51: the run went on past the recording's 50"},
      {"frames left over", [](engine::ReplayFile& r) { r.frames.push_back(r.frames.back()); }, "the run ended after"},
      {"a start before the calendar", [](engine::ReplayFile& r) { r.startTicks = -1; }, "outside the calendar"},
      // Every frame as recorded, yet the run comes out otherwise.
      {"another seed", [](engine::ReplayFile& r) { ++r.seed; }, "the replay ended differently: summary digest"},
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
    const app::MatchSummary end = run.Summary();
    recorded = test::PlainSummary(end);
    recording.Finish(game, file, end, work.Path() / "recorded.jsonl");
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
    EXPECT_NE(std::string(e.what()).find("at frame " + std::to_string(before60 + 31) + ": it lasted"), std::string::npos)
        << e.what();
  }
}

// The assets are part of what a run saw: a replay with a changed sheet would leave the
// recording somewhere later and fail for a reason that hides why.
TEST(ReplayRunTest, AReplayWithOtherAssetsIsRefusedNamingTheFolder) {
  test::TempFolder data, work;
  const std::filesystem::path assets = work.Path() / "assets";
  std::filesystem::copy(test::SourceDir() / "data", assets);
  app::RunnerDefinition def = RunIn(data.Path());
  def.assetsDir = assets;
  def.frames = 30;
  const std::filesystem::path file = work.Path() / "home.replay";
  app::RecordHeadlessGame(def, file);
  // The same assets elsewhere play it.
  EXPECT_NO_THROW(app::ReplayHeadlessGame(file, {work.Path() / "same", test::SourceDir() / "data", {}}));

  std::string config = test::ReadText(assets / "config.json");
  config.replace(config.find("\"trainSpeed\": 3.0"), 17, "\"trainSpeed\": 4.0");
  std::ofstream(assets / "config.json", std::ios::binary | std::ios::trunc) << config;
  try {
    app::ReplayHeadlessGame(file, {work.Path() / "changed", assets, {}});
    ADD_FAILURE() << "a replay with other assets played";
  } catch (const engine::ReplayError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("recorded with assets of digest"), std::string::npos) << what;
    EXPECT_NE(what.find("the assets folder " + assets.string()), std::string::npos) << what;
  }
  EXPECT_FALSE(std::filesystem::exists(work.Path() / "changed" / "profile")) << "refused only after playing";
}

// When a run that left the recording then fails on its own, the replay says where it left,
// which is the cause; the run's error follows it. A run that followed fails as it did.
TEST(ReplayRunTest, ARunFailingAfterItLeftTheRecordingSaysTheFrame) {
  engine::ReplayFile empty;
  engine::ReplayPlayer player(empty);
  const auto failing = [] { throw std::runtime_error("the home screen never came back"); };
  try {
    app::FollowingRecording(player, "r.replay", failing);
    ADD_FAILURE() << "the run's error was swallowed";
  } catch (const engine::ReplayError&) {
    ADD_FAILURE() << "a run that followed the recording was said to leave it";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the home screen never came back");
  }
  player.NextFrameSeconds(0.02);  // past the end of a recording of none
  try {
    app::FollowingRecording(player, "r.replay", failing);
    ADD_FAILURE() << "the run's error was swallowed";
  } catch (const engine::ReplayError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("replay of r.replay left the recording at frame 1: the run went on past"), std::string::npos)
        << what;
    EXPECT_NE(what.find("then: the home screen never came back"), std::string::npos) << what;
  }
}

// A replay's own data folder goes with it, however it ends; one the user named stays.
TEST(ReplayRunTest, AReplaysOwnDataFolderIsRemovedWhenItEndsAndANamedOneKept) {
  test::TempFolder data, work, temporary;
  app::RunnerDefinition def = RunIn(data.Path());
  def.frames = 30;
  const std::filesystem::path file = work.Path() / "home.replay";
  app::RecordHeadlessGame(def, file);
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", temporary.Path().c_str(), 1);
  const app::MatchSummary played = app::ReplayHeadlessGame(file, {{}, def.assetsDir, {}});
  EXPECT_EQ(std::filesystem::path(played.dataFolder).parent_path(), temporary.Path());
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "left behind after a replay that played";

  engine::ReplayFile changed = engine::ReplayFile::Read(file, app::ReplayBuild());
  changed.frames[10].realSeconds *= 2.0;
  changed.Write(file);
  EXPECT_THROW(app::ReplayHeadlessGame(file, {{}, def.assetsDir, {}}), engine::ReplayError);
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "left behind after a replay that failed";
  if (before) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");

  EXPECT_THROW(app::ReplayHeadlessGame(file, {work.Path() / "named", def.assetsDir, {}}), engine::ReplayError);
  EXPECT_FALSE(std::filesystem::is_empty(work.Path() / "named"));
}

}  // namespace
