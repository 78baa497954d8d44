#include "app/bot/bot.hpp"
#include "app/command_line.hpp"
#include "app/match_driver.hpp"
#include "app/match_runner.hpp"
#include "app/meta_tour.hpp"
#include "app/play_again.hpp"
#include "app/replay_run.hpp"
#include "app/simulate/simulate_command.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl_mixer_backend.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/headless_driver.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/window/screenshot.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/windowed_driver.hpp"
#include "framework/base_data_stream_server.hpp"
#include "framework/local_clock.hpp"
#include "sdk/notification_service.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::uint64_t DEFAULT_HEADLESS_FRAMES = 600;  // ten seconds at 60 fps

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

void PassNotification(const app::Options& o, engine::Engine& game) {
  if (!o.openedFromNotification.empty())
    sdk::NotificationService::Of(game).SetOpenedFromNotification(o.openedFromNotification);
}

std::optional<GameMode> ModeOf(const std::string& name) {
  if (name == "hunting") return GameMode::Hunting;
  if (name == "survival") return GameMode::Survival;
  if (name == "event") return GameMode::Event;
  return std::nullopt;
}

// Lets the bot steer the windowed match: it looks after every frame, as in a headless run.
class BotSteering final : public engine::Component {
 public:
  explicit BotSteering(engine::Engine& game) : bot(game) {}
  void AfterFrame() override { bot.AfterFrame(); }

 private:
  app::Bot bot;
};

// Says where the developers' save-data server listens, so a tool can be pointed at it.
void ReportDataServer(const app::Options& o, std::optional<std::uint16_t> port) {
  if (port)
    std::cout << "cubetrain: data server listening on port " << *port << std::endl;
  else if (o.dataServerPort)
    std::cerr << "cubetrain: --data-server-port: no data server was opened (it opens only for the developer's "
                 "player name)\n";
}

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
  run.mode = ModeOf(o.mode);
  run.bot = o.bot;
  run.fresh = o.fresh;
  run.trace = o.trace;
  if (o.maxSeconds) run.maxSeconds = *o.maxSeconds;
  run.frames = o.frames.value_or(DEFAULT_HEADLESS_FRAMES);
  run.homeSeconds = o.seconds;
  run.openedFromNotification = o.openedFromNotification;
  run.clockOffsetHours = o.clockOffsetHours;
  run.realtime = o.realtime;
  run.developer.dataServerPort = o.dataServerPort;
  run.dataServerOpened = [&o](std::optional<std::uint16_t> port) { ReportDataServer(o, port); };
  if (o.tour) {
    const app::TourSummary tour = app::RunMetaTour(run);
    if (o.json)
      app::WriteTourJson(tour, std::cout);
    else
      app::WriteTourPlain(tour, std::cout);
    return tour.savedProfileMatches ? 0 : 1;
  }
  if (!o.replay.empty()) {
    const app::MatchSummary summary = app::ReplayHeadlessGame(o.replay, {o.dataDir, o.assetsDir, o.trace});
    return PrintSummary(summary, o);
  }
  const app::MatchSummary summary =
      o.record.empty() ? app::RunHeadlessGame(run) : app::RecordHeadlessGame(run, o.record);
  return PrintSummary(summary, o);
}

int RunWindowed(const app::Options& o) {
  engine::Engine game(DefinitionOf(o));
  Quilnar::LocalClock::SetOffsetHours(o.clockOffsetHours);
  PassNotification(o, game);
  std::unique_ptr<engine::SdlWindow> window;
  try {
    engine::WindowDefinition def;
    def.multisamples = o.multisamples;
    window = std::make_unique<engine::SdlWindow>(def);
  } catch (const engine::NoDisplayError& e) {
    std::cerr << "cubetrain: " << e.what() << "\n";
    return 3;
  }
  try {
    engine::AudioSystem::Of(game).SetBackend(std::make_unique<engine::SdlMixerBackend>());
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(e.what()) + "; the game goes on without sound");
  }
  engine::WindowedDriver driver(game, *window);
  // As on a phone the window opens on the launch loading screen, then home. With a mode
  // (the developer's shortcut) it opens straight on a running match the player steers.
  std::optional<app::MatchDriver> match;
  const DeveloperTools::DeveloperToolsDefinition developer{.dataServerPort = o.dataServerPort};
  if (const std::optional<GameMode> mode = ModeOf(o.mode)) {
    match.emplace(game, app::MatchDriverOptions{.declineOffers = o.bot, .developer = developer});
    match->Load(*mode);
    game.GetScene().CreateObject("DeveloperMatchLoop").Add<app::PlayAgain>().Wire(match->Scene(), *mode);
    if (o.bot) game.GetScene().CreateObject("Bot").Add<BotSteering>(game);
  } else if (!o.screen.empty()) {
    match.emplace(game, app::MatchDriverOptions{.declineOffers = false, .developer = developer});
    app::OpenMetaScreen(*match, o.screen);
  } else {
    match.emplace(game, app::MatchDriverOptions{.launchLoading = true, .declineOffers = false, .developer = developer});
  }
  const auto* server = game.GetScene().FindByType<Quilnar::BaseDataStreamServer>();
  ReportDataServer(o, server && server->IsListening() ? std::optional(server->ListeningPort()) : std::nullopt);

  engine::WindowedRun run;
  if (o.press) {
    const glm::vec2 at = engine::SdlInputBackend::ToScreen(*o.press, glm::vec2(window->PointSize()),
                                                           glm::vec2(window->PixelSize()));
    engine::InputSystem::Of(game).Queue().Push(engine::InputEvent::MouseDown(at));
    run.realPointer = false;
  }
  std::string shotError;
  if (!o.screenshot.empty()) {
    run.stopAfterSeconds = o.after;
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
  if (!shotError.empty()) {
    std::cerr << "cubetrain: " << shotError << "\n";
    return 1;
  }
  if (!o.screenshot.empty()) std::cout << "cubetrain: screenshot saved to " << o.screenshot.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "simulate") return app::RunSimulate(argc - 1, argv + 1);
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  try {
    return parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "cubetrain: " << e.what() << "\n";
    return 1;
  }
}
