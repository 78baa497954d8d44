// Frame time of a Survival match at 540 × 960, drawn in a window and headless: the same
// scene (the authored scene, the shipped sheets, the bot on the joystick, the player's
// train shielded so the match runs as long as asked), the same seed and the same 60 fps
// steps. Windowed, a frame is the engine's frame, the drawing and the swap, with vsync off
// so the cost is measured rather than the display's pace; headless it is the engine's
// frame alone. Reports the median and the 99th percentile in milliseconds.
//
// The windowed case needs a display; on a machine without one, run it as
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x1024x24' \
//     build/bench/bench/survival_frame_bench
// (Mesa's software OpenGL with two threads). Without a display it reports an error and
// the headless case still runs.
#include "app/bot/bot.hpp"
#include "app/match_driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/window_events.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double WARM_SECONDS = 5.0;       // pools and lists grow to their working size first
constexpr double MEASURED_SECONDS = 20.0;  // game seconds timed

// A fresh data folder, removed when the match it held is gone.
struct DataFolder {
  explicit DataFolder(const char* name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

struct Match {
  explicit Match(const char* name) : data(name), game(Definition(data.path)), driver(game), bot(game) {}
  static engine::EngineDefinition Definition(const std::filesystem::path& folder) {
    engine::EngineDefinition def;
    def.dataFolder = folder;
    def.logToFile = false;
    def.seed = 11;
    return def;
  }
  void Load() {
    driver.Load(GameMode::Survival);
    engine::Log::SetEnabled(false);
  }
  bool Running() const { return driver.Running(); }
  // One 60 fps frame of play and the bot's move after it.
  void Frame() {
    if (Train* mine = driver.Scene().trains.MyTrain.Get()) mine->IsImmortal = true;
    game.RunFrame();
    bot.AfterFrame();
  }

  DataFolder data;
  engine::Engine game;
  app::MatchDriver driver;
  app::Bot bot;
};

// Plays the warm-up, then times `frame` for the measured game seconds.
void Measure(benchmark::State& state, Match& match, const std::function<void()>& frame) {
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(MEASURED_SECONDS * 61.0));
  const double start = match.game.GetClock().GameTime();
  while (match.Running() && match.game.GetClock().GameTime() - start < WARM_SECONDS) frame();
  const double from = match.game.GetClock().GameTime();
  while (match.Running() && match.game.GetClock().GameTime() - from < MEASURED_SECONDS) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  if (ms.empty()) {
    state.SkipWithError("the match ended before any frame was timed");
    return;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void SurvivalFrameWindowed(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<engine::SdlWindow> window;
    try {
      engine::WindowDefinition def;
      def.vsync = false;
      def.multisamples = 0;
      window = std::make_unique<engine::SdlWindow>(def);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    Match match("cubetrain-bench-frame-windowed");
    engine::WindowEvents::FollowSize(match.game, window->PixelSize());
    engine::GlRenderer renderer(match.game);
    match.Load();
    const engine::WindowEvents::Window size{window->PointSize(), window->PixelSize()};
    Measure(state, match, [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) engine::WindowEvents::Route(e, match.game, size, /*realPointer=*/false);
      match.Frame();
      renderer.Render();
      window->Swap();
    });
    state.counters["draw_calls"] = static_cast<double>(renderer.DrawCalls());
  }
}
BENCHMARK(SurvivalFrameWindowed)->Iterations(1)->Unit(benchmark::kSecond);

void SurvivalFrameHeadless(benchmark::State& state) {
  for (auto _ : state) {
    Match match("cubetrain-bench-frame-headless");
    engine::WindowEvents::FollowSize(match.game, {540, 960});
    match.Load();
    Measure(state, match, [&] { match.Frame(); });
  }
}
BENCHMARK(SurvivalFrameHeadless)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
