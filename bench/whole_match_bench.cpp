// Whole Survival matches from the authored scene with the shipped sheets: the loading
// sequence, then play from `Run` with an opponent killed every 2 s (so deaths, drops and
// replacements are on the measured path). Reports simulated game seconds per wall second,
// the median and 99th-percentile time of the frames that ran a physics step, heap
// allocations per physics step (which must be 0) and the opponents that died and were
// replaced meanwhile.
#include "bench/alloc_counter.hpp"
#include "config/serializable_set.hpp"
#include "content/match_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/headless_driver.hpp"
#include "engine/core/log.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/home/loading_sequence.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

void BM_SurvivalMatch(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "cubetrain_whole_match_bench";
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    engine::EngineDefinition def;
    def.dataFolder = data;
    def.logToFile = false;
    engine::Engine e(def);
    auto sheets = std::make_shared<SerializableSet>(SerializableSet::Load(e.AssetFolder().parent_path() / SerializableSet::ASSET_PATH));
    MatchScene scene = BuildMatchScene(e.GetScene(), sheets);
    engine::Log::SetEnabled(false);
    engine::HeadlessDriver driver(e);
    driver.RunFrames(2);
    const engine::RoutineHandle loading = scene.loading.StartLoad(GameMode::Survival, false);
    while (loading.IsRunning()) driver.RunFrames(1);
    // Warm-up: the first seconds fill pools and lists to their working size.
    // The player's train stands shielded (no touch), so the match runs as long as asked.
    const auto shield = [&scene] {
      if (Train* mine = scene.trains.MyTrain.Get()) mine->IsImmortal = true;
    };
    while (e.GetClock().GameTime() < 20.0 && scene.game.Stage == GameState::Running) {
      shield();
      driver.RunFrames(1);
    }

    const double seconds = static_cast<double>(state.range(0));
    std::vector<double> frameMs;  // reserved before the count starts: the bench's own, not the game's
    frameMs.reserve(static_cast<std::size_t>(seconds * 61.0));
    const std::uint64_t steps0 = e.GetClock().StepCount();
    const std::uint64_t alloc0 = bench::Allocations();
    const double game0 = e.GetClock().GameTime();
    const int created0 = scene.trains.aiTrainId;
    double nextKill = game0 + 2.0;
    const auto wall0 = std::chrono::steady_clock::now();
    bench::TraceAllocations(true);
    while (e.GetClock().GameTime() - game0 < seconds && scene.game.Stage == GameState::Running) {
      shield();
      if (state.range(1) && e.GetClock().GameTime() >= nextKill && !scene.trains.aiTrains.empty()) {
        if (Train* t = scene.trains.aiTrains.front().Get()) t->Die(true);
        nextKill += 2.0;
      }
      const std::uint64_t stepBefore = e.GetClock().StepCount();
      const auto f0 = std::chrono::steady_clock::now();
      driver.RunFrames(1);
      const auto f1 = std::chrono::steady_clock::now();
      if (e.GetClock().StepCount() != stepBefore && frameMs.size() < frameMs.capacity())
        frameMs.push_back(std::chrono::duration<double, std::milli>(f1 - f0).count());
    }
    bench::TraceAllocations(false);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const std::uint64_t steps = e.GetClock().StepCount() - steps0;
    const std::uint64_t allocs = bench::Allocations() - alloc0;
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["game_s_per_wall_s"] = (e.GetClock().GameTime() - game0) / wall;
    state.counters["median_step_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["p99_step_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0.0;
    state.counters["allocs"] = static_cast<double>(allocs);
    // In Survival every opponent that dies is replaced at once.
    state.counters["replacements"] = scene.trains.aiTrainId - created0;
    state.counters["opponents"] = static_cast<double>(scene.trains.aiTrains.size());
    state.counters["still_running"] = scene.game.Stage == GameState::Running ? 1 : 0;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_SurvivalMatch)->Args({60, 0})->Args({60, 1})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
