// Physics steps of trains using every power at once: boosts with their trails, shields
// fading, magnets pulling loose cubes, hammers swinging, items taken. Reports the median
// and 99th-percentile step time and the heap allocations per step once warm (every
// accessory and effect made once), which must be 0.
#include "bench/alloc_counter.hpp"
#include "config/cube_resource.hpp"
#include "config/item_setting_sheet.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/speed_up_fx_catalog.hpp"
#include "content/train_templates.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_system.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Sets eight trains circling the origin and makes each one start its powers on a repeating beat,
// so that the powers overlap. The constructor fills the shared tables, stocks the cube pool,
// builds the trains and grows tween and routine storage. Step then steers, fires powers, tops up
// the loose cubes and runs one frame, in that order. PowerUpStep calls Step unmeasured first, then
// reads the clock and the allocation counter around each call, so steering and topping up are part
// of the figures.
constexpr int TRAINS = 8;
constexpr int LOOSE_CUBES = 300;

// Waits for one frame and ends; the constructor starts many of these only to grow the storage that
// routines use.
engine::Routine OneFrame() { co_await engine::NextFrame{}; }

class Powers {
 public:
  Powers() : e(Definition()) {
    engine::Log::SetEnabled(false);
    FillCubeResource(resource, CubeTemplates::Source());
    resource.InitSingleton();
    // The 2.0 times are longer than the 1.2 s beat cycle in Step, so those powers are asked for
    // again before their time is up.
    auto row = std::make_shared<ItemSettingSheet>();
    row->speedUpTime = 1.0f;
    row->speedUpTimeCooldown = 0.5f;
    row->speedUpItemTime = 1.5f;
    row->speedUpXNumber = 1.6f;
    row->immortalTime = 2.0f;
    row->magnetTime = 2.0f;
    row->hammerTime = 2.0f;
    ItemSettingSheet::Dictionary sheet;
    sheet.Insert(0, row);
    ItemSettingSheet::SetDictionary(std::move(sheet));
    auto& scene = e.GetScene();
    auto setting = std::make_shared<GameSettingSheet>();
    setting->trainSpeed = 3.0f;
    gm = &scene.CreateObject("GameManager").Add<GameManager>();
    gm->Setting = setting;
    // The same row sits in the dictionary and in the manager, so code reading either one sees the
    // same values.
    gm->ItemSetting = row;
    gm->Stage = GameState::Running;
    gm->Mode = GameMode::Survival;
    pool = &scene.CreateObject("CubePool").Add<CubePool>();
    roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
    scene.CreateObject("InGameUI").Add<InGameUI>();
    // TopUp draws its levels between 0 and 3, so these four cover the loose cubes; skins 0 to 7
    // match the train indexes.
    for (int level = 0; level < 4; ++level) pool->Prewarm(level, -1, false, LOOSE_CUBES);
    for (int skin = 0; skin < TRAINS; ++skin) pool->Prewarm(0, skin, false, 400);
    const engine::Template<engine::ParticleEffect> trail = SpeedUpFxTemplate(SpeedUpFxCatalog().front());
    for (int i = 0; i < TRAINS; ++i) {
      const float angle = static_cast<float>(i) * 6.2832f / TRAINS;
      // Trains stand 45 degrees apart on a circle of radius 12. Train 2 starts near (0, 0, 12) and
      // is sent along (-12, 0, 0), at a right angle to its radius.
      const glm::vec3 pos(12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle));
      Train& train = scene.Create(tpl, &roster->Object());
      train.Init(pool->SpawnCube(12, i, true, pos, {}), i, trail);
      // The head has level 12 and the cubes behind it 11 down to 7, so no two cubes of a train
      // start at the same level.
      for (int c = 1; c < 6; ++c) train.AddCube(pool->SpawnCube(12 - c, i, false, pos, {}));
      if (i == 0)
        roster->MyTrain = &train;
      else
        roster->aiTrains.emplace_back(&train);
      train.OnChangeLevel();
      train.ChangeDirect({-pos.z, 0.0f, pos.x});
      trains.emplace_back(&train);
    }
    engine::TweenSystem::Of(e).Reserve(2048);
    // The thousand routines are alive together before the frame below runs, which sets a high mark
    // for routine storage ahead of the measured steps.
    for (int i = 0; i < 1000; ++i) pool->StartRoutine(OneFrame());
    e.RunFrame(0.02);
  }

  void Step() {
    ++steps;
    // A dead train leaves an empty reference that is skipped but not removed, so the others keep
    // their index and with it their beat.
    for (std::size_t i = 0; i < trains.size(); ++i) {
      Train* train = trains[i].Get();
      if (!train) continue;
      // Circle the middle, and fire something now and then, each train at its own beat.
      const glm::vec3 p = train->GetTransform().Position();
      // The sideways direction gets an inward part of 0.2 times the position: at (12, 0, 0) it is
      // (-2.4, 0, 12). This scene has no walls, and a purely sideways heading would carry a train
      // outwards between turns.
      if (steps % 10 == 0) train->ChangeDirect({-p.z - 0.2f * p.x, 0.0f, p.x - 0.2f * p.z});
      // The beat repeats every 60 steps, shifted by 7 per train: train 0 reaches beat 0 at step
      // 60, train 3 at step 39. No two trains start the same power in one step.
      const int beat = (steps + static_cast<int>(i) * 7) % 60;
      if (beat == 0) train->ActiveSpeedUp(false);
      if (beat == 15) train->TakeItem(ItemType::SpeedUp);
      if (beat == 30) train->ActiveImmortal();
      if (beat == 40) train->TakeItem(ItemType::Magnet);
      if (beat == 50) train->ActiveHammer();
    }
    if (steps % 20 == 0) TopUp();
    e.RunFrame(0.02);
  }

  /// Loose cubes back near the trains' circle as the magnets take them.
  void TopUp() {
    // The target is 300 + 8 * 6 = 348 active cubes, those in trains included, so longer trains
    // leave fewer loose ones. The loop ends only because a spawned cube raises the active count.
    while (pool->ActiveCubesCount() < LOOSE_CUBES + TRAINS * 6) {
      const float angle = e.GameRandom().Range(0.0f, 6.2832f);
      const float radius = e.GameRandom().Range(4.0f, 18.0f);
      pool->SpawnCube(e.GameRandom().Between(0, 3), -1, false,
                      {radius * std::cos(angle), 0.0f, radius * std::sin(angle)}, {});
    }
  }
  int Alive() const {
    return static_cast<int>(std::count_if(trains.begin(), trains.end(), [](const engine::Ref<Train>& t) { return bool(t); }));
  }

 private:
  static engine::EngineDefinition Definition() {
    engine::EngineDefinition def;
    def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench-powers";
    def.logToFile = false;
    def.seed = 11;
    return def;
  }

  engine::Engine e;
  CubeResource resource;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  engine::Template<Train> tpl = TrainTemplates::TrainTemplate();
  std::vector<engine::Ref<Train>> trains;
  int steps = 0;
};

void PowerUpStep(benchmark::State& state) {
  Powers powers;
  for (int i = 0; i < 4500; ++i) powers.Step();  // 90 s: every accessory and effect made
  std::vector<double> times;
  // Room is taken now because push_back runs before the second allocation read.
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const auto before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    powers.Step();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    allocations += bench::Allocations() - before;
  }
  std::sort(times.begin(), times.end());
  // q runs from 0 to 1 and the index is cut down: for 3000 samples 0.5 gives 1499 and 0.99 gives
  // 2969. The list must be sorted and not empty.
  const auto at = [&times](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["allocs_total"] = static_cast<double>(allocations);
  // Dead trains are not replaced, so a count below 8 means that part of the run carried a lighter
  // load.
  state.counters["trains_alive"] = powers.Alive();
}
BENCHMARK(PowerUpStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
