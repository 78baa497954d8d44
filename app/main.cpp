/*
 * Starts the game in one of three ways, the simulate command, a headless run or a window, and
 * turns the result into an exit code. The command line is parsed once into options, which the
 * helpers translate into definitions for the engine, the runner and the window. A headless run
 * hands over to the tour, the replay or the match runner and prints a summary. A windowed run
 * builds its parts in a fixed order (recording, engine, window, driver, session) and then lets the
 * driver run to its end. Exceptions from either path reach main, which prints them and exits with
 * 1.
 */
#include "app/command_line.hpp"
#include "app/match_runner.hpp"
#include "app/meta_tour.hpp"
#include "app/replay_run.hpp"
#include "app/simulate/simulate_command.hpp"
#include "app/window_recording.hpp"
#include "app/windowed_session.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl_mixer_backend.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/headless_driver.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/window/input_script.hpp"
#include "engine/window/screenshot.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/windowed_driver.hpp"
#include "framework/base_data_stream_server.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::uint64_t DEFAULT_HEADLESS_FRAMES = 600;  // ten seconds at 60 fps

// With no seed given, every call reads the clock again and may return another number, so a run
// must draw its seed once and pass it on. A given seed of 0 still counts, as seedGiven decides and
// not the value.
std::uint64_t SeedOf(const app::Options& o) {
  if (o.seedGiven) return o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

engine::EngineDefinition DefinitionOf(const app::Options& o) {
  engine::EngineDefinition def;
  def.dataFolder = o.dataDir;
  def.assetFolder = o.assetsDir;
  def.seed = SeedOf(o);
  return def;
}

// Says where the developers' save-data server listens, so a tool can be pointed at it.
void ReportDataServer(const app::Options& o, std::optional<std::uint16_t> port) {
  // The port line is flushed at once by endl, so a tool reading the output gets it while the game
  // still runs. With no server and no port asked for, nothing is printed.
  if (port)
    std::cout << "cubetrain: data server listening on port " << *port << std::endl;
  else if (o.dataServerPort)
    std::cerr << "cubetrain: --data-server-port: no data server was opened (it opens only for the developer's "
                 "player name)\n";
}

// Returns 0 however the match ended: a run that fails throws instead and gets its exit code in
// main. A run that stayed home prints this one sentence even when JSON was asked for.
int PrintSummary(const app::MatchSummary& summary, const app::Options& o) {
  if (summary.mode == "none") {
    std::cout << "cubetrain: started headless and stayed home (seed " << summary.seed << "); data folder "
              << summary.dataFolder << "\n";
    return 0;
  }
  if (o.json)
    app::WriteJson(summary, std::cout);
  else
    app::WritePlain(summary, std::cout);
  return 0;
}

// A plain headless run starts the game as on a phone and stays home for its frames (or
// seconds); with --mode it plays one match and prints its summary.
int RunHeadless(const app::Options& o) {
  const engine::EngineDefinition def = DefinitionOf(o);
  app::RunnerDefinition run;
  run.dataDir = def.dataFolder;
  run.assetsDir = def.assetFolder;
  run.seed = def.seed;
  run.mode = app::ModeOf(o.mode);
  run.bot = o.bot;
  run.fresh = o.fresh;
  run.trace = o.trace;
  // Assigned only when given, so that the runner definition's own limit stands otherwise.
  if (o.maxSeconds) run.maxSeconds = *o.maxSeconds;
  // Counts only for a run without a mode, and there homeSeconds goes first when it is set.
  run.frames = o.frames.value_or(DEFAULT_HEADLESS_FRAMES);
  run.homeSeconds = o.seconds;
  run.openedFromNotification = o.openedFromNotification;
  run.clockOffsetHours = o.clockOffsetHours;
  run.realtime = o.realtime;
  run.developer.dataServerPort = o.dataServerPort;
  // Captures the options by reference, which holds because they live in main until the run has
  // returned.
  run.dataServerOpened = [&o](std::optional<std::uint16_t> port) { ReportDataServer(o, port); };
  // The tour goes before a replay, and a replay before a played or recorded match, when several
  // are asked for.
  if (o.tour) {
    const app::TourSummary tour = app::RunMetaTour(run);
    if (o.json)
      app::WriteTourJson(tour, std::cout);
    else
      app::WriteTourPlain(tour, std::cout);
    return tour.savedProfileMatches ? 0 : 1;
  }
  if (!o.replay.empty()) {
    // A replay gets just the file, the folders and the trace; the mode, seed and bot put into the
    // run above are not passed to it.
    const app::MatchSummary summary = app::ReplayHeadlessGame(o.replay, {o.dataDir, o.assetsDir, o.trace});
    return PrintSummary(summary, o);
  }
  const app::MatchSummary summary =
      o.record.empty() ? app::RunHeadlessGame(run) : app::RecordHeadlessGame(run, o.record);
  return PrintSummary(summary, o);
}

app::WindowRunStart WindowStartOf(const app::Options& o) {
  return {.session = {.mode = o.mode, .screen = o.screen, .bot = o.bot, .developer = {.dataServerPort = o.dataServerPort}},
          .seed = SeedOf(o),
          .openedFromNotification = o.openedFromNotification,
          .clockOffsetHours = o.clockOffsetHours};
}

// The window and its sound; none (the reason printed) when there is no display.
std::unique_ptr<engine::SdlWindow> OpenWindow(const app::Options& o, engine::Engine& game) {
  std::unique_ptr<engine::SdlWindow> window;
  // Only a missing display becomes a null window; other errors pass through to main.
  try {
    engine::WindowDefinition def;
    def.multisamples = o.multisamples;
    window = std::make_unique<engine::SdlWindow>(def);
  } catch (const engine::NoDisplayError& e) {
    std::cerr << "cubetrain: " << e.what() << "\n";
    return nullptr;
  }
  try {
    engine::AudioSystem::Of(game).SetBackend(std::make_unique<engine::SdlMixerBackend>());
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(e.what()) + "; the game goes on without sound");
  }
  return window;
}

// Writes the recording and prints the run's summary, as its headless replay will.
void FinishRecording(app::WindowRecording& recording, app::SessionRun& session, engine::Engine& game,
                     const app::Options& o) {
  // The recording is finished before the line that announces it, so an exception in Finish leaves
  // no claim of a saved file.
  const app::MatchSummary summary = session.Summary();
  recording.Finish(game, o.record, summary, o.trace);
  std::cout << "cubetrain: the run is recorded in " << o.record.string() << "\n";
  if (o.json)
    app::WriteJson(summary, std::cout);
  else
    app::WritePlain(summary, std::cout);
}

int RunWindowed(const app::Options& o) {
  const app::WindowRunStart start = WindowStartOf(o);
  engine::EngineDefinition def = DefinitionOf(o);
  // DefinitionOf drew a seed of its own, which differs from the start's when it comes from the
  // clock. The engine must run on the seed that the recording and the session are given.
  def.seed = start.seed;
  // A bad script is refused before a window opens.
  std::optional<engine::InputScript> script;
  if (!o.inputScript.empty()) script = engine::InputScript::Load(o.inputScript);
  // The data folder's files are kept before the engine touches them.
  std::optional<app::WindowRecording> recording;
  if (!o.record.empty())
    recording.emplace(start, engine::DataFolder::Resolve(o.dataDir.empty() ? std::nullopt : std::optional(o.dataDir)),
                      app::ReplayBuild());
  // Declared before the window, driver and session, so it is destroyed after them: they are built
  // on it.
  engine::Engine game(def);
  app::PrepareWindowEngine(game, start);
  const std::unique_ptr<engine::SdlWindow> window = OpenWindow(o, game);
  // Exit code 3 tells a missing display apart from a failed run, which gives 1.
  if (!window) return 3;
  engine::WindowedDriver driver(game, *window);
  if (recording) recording->Attach(game);
  app::SessionRun session(game, start, /*steer=*/true, o.trace);
  const auto* server = game.GetScene().FindByType<Quilnar::BaseDataStreamServer>();
  ReportDataServer(o, server && server->IsListening() ? std::optional(server->ListeningPort()) : std::nullopt);

  engine::WindowedRun run;
  // Points and pixels differ on a high-density display, so the conversion takes both sizes. Only
  // the press is queued here, with no release, and the real pointer is turned off.
  if (o.press) {
    const glm::vec2 at = engine::SdlInputBackend::ToScreen(*o.press, glm::vec2(window->PointSize()),
                                                           glm::vec2(window->PixelSize()));
    engine::InputSystem::Of(game).Queue().Push(engine::InputEvent::MouseDown(at));
    run.realPointer = false;
  }
  if (script) {
    run.realPointer = false;  // the desktop's pointer would get in the way of the script's
    // The script and the window are captured by reference; both outlive the driver's run below.
    run.beforeEvents = [&](std::uint64_t framesRun) { script->PushDue(framesRun, window->Id()); };
  }
  if (recording) {
    run.recorder = &recording->Recorder();
    // A recording gets a time limit only when one was given explicitly, while a screenshot below
    // uses the option's value either way.
    if (o.afterGiven) run.stopAfterSeconds = o.after;
  }
  std::string shotError;
  if (!o.screenshot.empty()) {
    run.stopAfterSeconds = o.after;
    // A run that ends minimised or closed draws no last frame: that is said, not a screenshot claimed.
    shotError = "no screenshot saved: the window was closed or minimised before the run's last frame";
    // The error text set above stays unless this callback runs, and an empty result then means the
    // picture was saved. The size is read at the last frame because the window may have been
    // resized.
    run.atLastFrame = [&] {
      const glm::ivec2 pixels = window->PixelSize();
      shotError = engine::SaveScreenshot(o.screenshot, pixels.x, pixels.y);
    };
  }
  const std::uint64_t frames = driver.Run(run);
  const engine::FrameTimes times = driver.Times();
  std::cout << "cubetrain: " << frames << " frames in the window; frame work median " << times.medianMs
            << " ms, 99th percentile " << times.p99Ms << " ms, " << driver.Renderer().DrawCalls()
            << " draw calls in the last\n";
  // Comes before the screenshot check, so that a failed picture does not cost the recording.
  if (recording) FinishRecording(*recording, session, game, o);
  if (!shotError.empty()) {
    std::cerr << "cubetrain: " << shotError << "\n";
    return 1;
  }
  if (!o.screenshot.empty()) std::cout << "cubetrain: screenshot saved to " << o.screenshot.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Shifts the arguments by one, so "simulate" stands where the program name was: with "cubetrain
  // simulate x" the command sees two arguments, "simulate" and "x".
  if (argc > 1 && std::string(argv[1]) == "simulate") return app::RunSimulate(argc - 1, argv + 1);
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  // A set exit code means the parser has already settled the run, and the options are not used.
  if (parsed.exitCode) return *parsed.exitCode;
  try {
    return parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "cubetrain: " << e.what() << "\n";
    return 1;
  }
}
