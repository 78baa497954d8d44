// One physics step of a busy match: 20 trains of 15 cubes roaming the largest arena among
// 400 loose cubes, eating them (inserts, merges, chains of merges), cutting each other and
// bouncing off each other's heads. Reports the median and 99th-percentile step time and
// the heap allocations per step once warm, which must be 0.
#include "bench/alloc_counter.hpp"
#include "config/cube_resource.hpp"
#include "content/arena_layouts.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/train_templates.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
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
#include <map>
#include <vector>

namespace {

constexpr int TRAINS = 20;
constexpr int TRAIN_CUBES = 15;
constexpr int LOOSE_CUBES = 400;
constexpr int HEAD_LEVEL = 20;

const ArenaLayout& LargestArena() {
  const ArenaLayout* largest = &HuntingArenaLayouts().front();
  const auto area = [](const ArenaLayout& a) { return a.halfSize.x * a.halfSize.y; };
  for (const auto* list : {&HuntingArenaLayouts(), &EndlessArenaLayouts()})
    for (const ArenaLayout& layout : *list)
      if (area(layout) > area(*largest)) largest = &layout;
  return *largest;
}

// A roaming script: a new heading every half second, back to the middle near the walls.
void Steer(Train& train, engine::Random& random, glm::ivec2 half) {
  const glm::vec3 p = train.GetTransform().Position();
  glm::vec3 direction;
  if (std::abs(p.x) > static_cast<float>(half.x - 3) || std::abs(p.z) > static_cast<float>(half.y - 3) ||
      random.Between(0, 5) == 0) {
    direction = glm::vec3(random.Range(-4.0f, 4.0f), 0.0f, random.Range(-4.0f, 4.0f)) - p;
  } else {
    const float yaw = train.GetTransform().Yaw() + static_cast<float>(random.Between(-60, 60));
    direction = glm::vec3(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
  }
  train.ChangeDirect(direction);
}

class Match {
 public:
  Match() : e(Definition()) {
    engine::Log::SetEnabled(false);  // as shipped: log texts are never built
    FillCubeResource(resource, CubeTemplates::Source());
    resource.InitSingleton();
    auto& scene = e.GetScene();
    auto setting = std::make_shared<GameSettingSheet>();
    setting->freeCubeLevelMin = 1;
    setting->freeCubeLevelMax = 5;
    setting->varianceDistributionFreeCube = 1.5f;
    setting->trainSpeed = 3.0f;
    gm = &scene.CreateObject("GameManager").Add<GameManager>();
    gm->Setting = setting;
    gm->freeCubeMax = LOOSE_CUBES;
    gm->Stage = GameState::Running;
    gm->Mode = GameMode::Survival;  // no win when opponents die
    pool = &scene.CreateObject("CubePool").Add<CubePool>();
    roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
    scene.CreateObject("InGameUI").Add<InGameUI>();
    map = &scene.Create(ArenaTemplate(LargestArena()));
    roster->WireSurroundings(map->surroundings);
    map->Init();
    gm->Map = map;
    Prewarm();
    const engine::RoutineHandle layout = pool->StartRoutine(pool->InitStartFreeCube(LOOSE_CUBES));
    while (layout.IsRunning()) e.RunFrame(0.02);
    gm->CheckNumberAndSpawnCube();
    MakeTrains();
    engine::TweenSystem::Of(e).Reserve(4096);
  }

  void Step() {
    if (++steps % 25 == 0)
      for (const engine::Ref<Train>& t : roster->aiTrains)
        if (Train* train = t.Get()) Steer(*train, e.GameRandom(), map->halfSize);
    e.RunFrame(0.02);  // exactly one physics step, and the frame around it
  }

  int Refill() { return MakeTrains(); }
  /// Cut trains eat their way back: each one shorter than 15 cubes takes a loose cube from
  /// the arena now and then (inserts and merges, as when it eats one it touches), so the
  /// arena keeps its cubes and the trains their length.
  void Regrow() {
    if (steps % 5 != 0) return;
    const auto& active = pool->ActiveCubes();
    for (const engine::Ref<Train>& t : roster->aiTrains) {
      Train* train = t.Get();
      if (!train || train->Count() >= TRAIN_CUBES || train->Count() == 0 || active.empty()) continue;
      for (int attempt = 0; attempt < 5; ++attempt) {
        Cube* cube = active[static_cast<std::size_t>(e.GameRandom().Range(0, static_cast<int>(active.size())))].Get();
        if (cube && !cube->train && cube->State == CubeState::Normal && cube->Level <= train->Level()) {
          train->AddCube(*cube);
          break;
        }
      }
    }
  }
  int MostInserting() const {
    int most = 0;
    roster->ForEachTrain([&most](const Train& t) { most = std::max(most, t.InsertingCount()); });
    return most;
  }
  int CubesMade() const { return pool->CubeMaxId; }
  int TrainsAlive() const { return static_cast<int>(roster->aiTrains.size()); }
  int CubesOnTrains() const {
    int held = 0;
    roster->ForEachTrain([&held](const Train& t) { held += t.Count(); });
    return held;
  }
  engine::Engine& GetEngine() { return e; }

 private:
  static engine::EngineDefinition Definition() {
    engine::EngineDefinition def;
    def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
    def.logToFile = false;
    def.seed = 7;
    return def;
  }

  // Every cube object a long match needs, made before it starts.
  void Prewarm() {
    // Loose cubes of the draw's levels (0 to 4), and each skin's heads and bodies.
    for (int level = 0; level < 5; ++level) pool->Prewarm(level, -1, false, 250);
    // Skins without a body of their own share the default body's queue.
    std::map<std::uint64_t, int> bodiesPerTemplate;
    for (int skin = 0; skin < TRAINS; ++skin) {
      pool->Prewarm(HEAD_LEVEL, skin, true, 4);
      bodiesPerTemplate[resource.GetSkin(skin)->BodyCube().Id()] += 250;
      pool->Prewarm(0, skin, false, bodiesPerTemplate[resource.GetSkin(skin)->BodyCube().Id()]);
    }
  }

  /// Brings the roster back to 20 trains (a dead train's place is taken by a new one);
  /// returns how many were made.
  int MakeTrains() {
    int made = 0;
    while (static_cast<int>(roster->aiTrains.size()) < TRAINS) {
      const int i = nextSkin++ % TRAINS;
      const std::optional<glm::vec3> pos = map->TryTakeRandomPosForTrain();
      if (!pos) break;
      Train& train = e.GetScene().Create(tpl, &roster->Object());
      Cube& head = pool->SpawnCube(HEAD_LEVEL, i, true, *pos, engine::QuatFromYaw(static_cast<float>(i * 37)));
      train.Init(head, i);
      // A gap below the head: merges climb the body for a long time before a head grows.
      for (int c = 1; c < TRAIN_CUBES; ++c) train.AddCube(pool->SpawnCube(TRAIN_CUBES - c, i, false, *pos, {}));
      roster->aiTrains.emplace_back(&train);
      train.OnChangeLevel();
      Steer(train, e.GameRandom(), map->halfSize);
      ++made;
    }
    return made;
  }

  engine::Engine e;
  CubeResource resource;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  ::Map* map = nullptr;
  engine::Template<Train> tpl = TrainTemplates::TrainTemplate();
  int steps = 0;
  int nextSkin = 0;
};

void TrainStep(benchmark::State& state) {
  Match match;
  for (int i = 0; i < 3000; ++i) {  // a minute of play: every buffer at its working size
    match.Step();
    match.Regrow();
    match.Refill();
  }
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  std::uint64_t allocations = 0;
  const int madeBefore = match.CubesMade();
  int replaced = 0;
  for (auto _ : state) {
    const auto before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    match.Step();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    match.Regrow();
    allocations += bench::Allocations() - before;
    // A dead train's replacement is a new train object, made between steps (not counted):
    // the roster makes it outside the step too.
    replaced += match.Refill();
    state.ResumeTiming();
  }
  std::sort(times.begin(), times.end());
  const auto at = [&times](double q) {
    return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["allocs_total"] = static_cast<double>(allocations);
  state.counters["cube_objects_made"] = match.CubesMade() - madeBefore;  // each one allocates
  state.counters["trains_alive"] = match.TrainsAlive();
  state.counters["most_inserting"] = match.MostInserting();
  state.counters["trains_replaced"] = replaced;
  state.counters["cubes_on_trains"] = match.CubesOnTrains();
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Of(match.GetEngine()).BodyCount());
}
BENCHMARK(TrainStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
