// Whole headless Survival matches as the runner plays them: start-up, the sheet's opponents
// and loose cubes, the bot on the joystick, boss waves, deaths and replacements, until the
// player dies or ten minutes of game time have passed. The trace and the developer log are
// off. Reports simulated game seconds per wall second, the median and 99th-percentile time
// of the frames that ran a physics step, heap allocations per physics step from Run up to
// the frame the match ends in (which must be 0; "end_allocs" are those of that last frame,
// where the end of the match is committed to the profile, counted apart) and the opponents
// replaced after deaths.
// The second argument 1 records the match as `--record` does (every frame's lengths and the
// bot's input kept, the local clock following the run): the recording must add no
// allocations per step either.
#include "app/bot/bot.hpp"
#include "app/match_runner.hpp"
#include "app/match_driver.hpp"
#include "app/replay_run.hpp"
#include "bench/alloc_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/replay_tap.hpp"
#include "engine/core/log.hpp"
#include "match/train_manager.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr double MATCH_LIMIT_SECONDS = 600.0;
// A second count starts this many game seconds after Run, to tell warm-up growth from a
// steady leak of allocations.
constexpr double WARM_SECONDS = 10.0;

void BotSurvivalMatch(benchmark::State& state) {
  const std::uint64_t seed = static_cast<std::uint64_t>(state.range(0));
  double gameSeconds = 0.0, wallSeconds = 0.0;
  std::uint64_t allocations = 0, steps = 0, matches = 0, warmAllocations = 0, warmSteps = 0, endAllocations = 0;
  int replacements = 0;
  std::vector<double> frameMs;
  frameMs.reserve(64 * 1024);
  const bool record = state.range(1) != 0;
  std::uint64_t recordedEvents = 0;
  for (auto _ : state) {
    // Made before the engine so it outlives it; its room is set aside before the count starts.
    const std::unique_ptr<engine::ReplayRecorder> recorder = record ? std::make_unique<engine::ReplayRecorder>() : nullptr;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("cubetrain-bench-match-" + std::to_string(seed));
    std::filesystem::remove_all(data);
    engine::EngineDefinition def;
    def.dataFolder = data;
    def.logToFile = false;
    def.seed = seed + matches;
    engine::Engine game(def);
    engine::ReplayFile kept;
    if (recorder) {
      app::StartRecordedClock(kept);
      engine::InputSystem::Of(game).SetReplayTap(recorder.get());
    }
    app::MatchDriver scene(game);
    scene.Load(GameMode::Survival);
    app::Bot bot(game);
    const double start = game.GetClock().GameTime();
    const int created0 = TrainManager::I() ? TrainManager::I()->aiTrainId : 0;
    const std::uint64_t firstStep = game.GetClock().StepCount();
    const std::uint64_t before = bench::Allocations();
    const auto wallStart = std::chrono::steady_clock::now();
    bench::TraceAllocations(true);
    std::uint64_t warmFrom = 0, warmStep = 0, endFrame = 0;
    while (scene.Running() && game.GetClock().GameTime() - start < MATCH_LIMIT_SECONDS) {
      if (warmFrom == 0 && game.GetClock().GameTime() - start >= WARM_SECONDS) {
        warmFrom = bench::Allocations();
        warmStep = game.GetClock().StepCount();
      }
      const std::uint64_t stepBefore = game.GetClock().StepCount();
      const std::uint64_t frameAllocs = bench::Allocations();
      bench::TraceMark(game.GetClock().FrameCount());
      const auto t0 = std::chrono::steady_clock::now();
      game.RunFrame();
      const auto t1 = std::chrono::steady_clock::now();
      if (!scene.Running()) endFrame = bench::Allocations() - frameAllocs;
      bot.AfterFrame();
      if (game.GetClock().StepCount() != stepBefore && frameMs.size() < frameMs.capacity())
        frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    if (const TrainManager* roster = TrainManager::I()) replacements += roster->aiTrainId - created0;
    bench::TraceAllocations(false);
    // The frame the match ended in is no longer the match's step: it is counted apart.
    endAllocations += endFrame;
    allocations += bench::Allocations() - before - endFrame;
    if (warmFrom != 0) {
      warmAllocations += bench::Allocations() - warmFrom - endFrame;
      warmSteps += game.GetClock().StepCount() - warmStep;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    gameSeconds += game.GetClock().GameTime() - start;
    steps += game.GetClock().StepCount() - firstStep;
    ++matches;
    state.PauseTiming();
    scene.GoHome();
    if (recorder) {
      engine::InputSystem::Of(game).SetReplayTap(nullptr);
      recorder->MoveInto(kept);
      for (const engine::ReplayFrame& frame : kept.frames) recordedEvents += frame.input.size();
    }
    state.ResumeTiming();
  }
  std::sort(frameMs.begin(), frameMs.end());
  const double p99 = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
  state.counters["median_step_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(std::max<std::uint64_t>(matches, 1));
  state.counters["p99_step_ms"] = p99;
  state.counters["end_allocs"] = static_cast<double>(endAllocations);
  state.counters["replacements"] = replacements;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["warm_allocs_per_step"] =
      warmSteps ? static_cast<double>(warmAllocations) / static_cast<double>(warmSteps) : 0.0;
  state.counters["steps"] = static_cast<double>(steps);
  if (record) state.counters["recorded_events"] = static_cast<double>(recordedEvents);
}
BENCHMARK(BotSurvivalMatch)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0}})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
