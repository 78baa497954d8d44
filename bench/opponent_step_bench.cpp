// Opponents at work: a walled arena with loose cubes, a dozen opponents wandering, hunting
// and eating (their bodies growing and merging), the near ones fleeing or chasing the
// player's standing train, the far ones paused. Reports the frame time and the heap
// allocations per frame once warm, which must be 0.
#include "arena/ai_train.hpp"
#include "arena/map.hpp"
#include "bench/alloc_counter.hpp"
#include "config/cube_resource.hpp"
#include "config/difficulty_level_sheet.hpp"
#include "content/ai_train_template.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/train_templates.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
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
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Builds a small running match in code, then measures it one frame at a time. The constructor
// works in order: shared tables, manager objects, arena and walls, a stocked cube pool, the
// player's train and last the opponents. OpponentFrame then only calls Frame, first unmeasured
// until storage has grown, then with the clock and the allocation counter read around each call.
constexpr int HALF = 20;
constexpr int OPPONENTS = 12;
constexpr int LOOSE_CUBES = 160;

// The scene inside e owns what gm, pool, roster and map point to. As e is declared first, it is
// built before the other members and destroyed after them, templates and resource included.
class Opponents {
 public:
  Opponents() : e(Definition()) {
    engine::Log::SetEnabled(false);
    FillCubeResource(resource, CubeTemplates::Source());
    resource.InitSingleton();
    auto row = std::make_shared<DifficultyLevelSheet>();
    row->level = 1;
    row->moveRandomTime = 1.0f;
    row->delaySpeedUpTime = 1.0f;
    row->speedUpRate = 0.5f;
    row->chaseTime = 3.0f;
    row->checkRadius = 6.0f;
    // The sheet holds a single row under key 1, and each opponent passes 1 as the last argument of
    // Init below.
    DifficultyLevelSheet::Dictionary sheet;
    sheet.Insert(1, row);
    DifficultyLevelSheet::SetDictionary(std::move(sheet));

    auto& scene = e.GetScene();
    auto setting = std::make_shared<GameSettingSheet>();
    setting->trainSpeed = 3.0f;
    setting->freeCubeLevelMin = 0;
    setting->freeCubeLevelMax = 4;
    setting->varianceDistributionFreeCube = 1.5f;
    setting->maxFreeCube = LOOSE_CUBES;
    gm = &scene.CreateObject("GameManager").Add<GameManager>();
    gm->Setting = setting;
    gm->Stage = GameState::Running;
    gm->freeCubeMax = LOOSE_CUBES;
    pool = &scene.CreateObject("CubePool").Add<CubePool>();
    roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
    scene.CreateObject("InGameUI").Add<InGameUI>();

    map = &scene.CreateObject("Arena").Add<Map>();
    map->halfSize = {HALF, HALF};
    roster->WireSurroundings(map->surroundings);
    map->Init();
    gm->Map = map;
    // inner is 21, so the walls are centred one unit outside halfSize. Their length of 2 * 21 + 2
    // = 44 reaches 22 each way, past the centre line of the wall they meet, which closes the
    // corners.
    const float inner = static_cast<float>(HALF) + 1.0f;
    Wall({0, 0.5f, inner}, {2 * inner + 2, 1});
    Wall({0, 0.5f, -inner}, {2 * inner + 2, 1});
    Wall({inner, 0.5f, 0}, {1, 2 * inner + 2});
    Wall({-inner, 0.5f, 0}, {1, 2 * inner + 2});

    // Stock is made here so that later spawns can reuse it instead of allocating: 180 loose cubes
    // for each level from 0 to 5, 20 for 6 to 11, and 40 for each level and skin. Skins 0 to 2
    // cover the player (0) and the opponents (1 and 2).
    for (int level = 0; level < 12; ++level) {
      pool->Prewarm(level, -1, false, level < 6 ? LOOSE_CUBES + 20 : 20);  // loose cubes are mostly small
      for (int skin = 0; skin < 3; ++skin) pool->Prewarm(level, skin, false, 40);
    }
    // A cube is skipped when no position is found for it, so the arena may start with fewer than
    // 160.
    for (int i = 0; i < LOOSE_CUBES; ++i)
      if (glm::vec3 pos; pool->TakeCubePosition(pos)) pool->SpawnRandomCube(pos);

    Train& mine = scene.Create(trainTemplate, &roster->Object());
    mine.Init(pool->SpawnCube(4, 0, true, {0, 0, 0}, {}), 0);
    roster->MyTrain = &mine;
    engine::Random& random = e.GameRandom();
    for (int i = 0; i < OPPONENTS; ++i) {
      AITrain& ai = scene.Create(aiTemplate, &roster->Object());
      // Starts stay within 18 of the middle, two units short of halfSize.
      const glm::vec3 pos(random.Range(-18.0f, 18.0f), 0.0f, random.Range(-18.0f, 18.0f));
      ai.Init(pool->SpawnCube(random.Between(1, 7), 1 + i % 2, true, pos, {}), 1 + i % 2, 1);
      roster->aiTrains.emplace_back(&ai);
      ai.Run();
    }
    engine::TweenSystem::Of(e).Reserve(512);
  }

  // A frame is shorter than the 0.02 s physics step, so 60 frames carry about 50 steps and some
  // frames run none.
  void Frame() { e.RunFrame(1.0 / 60.0); }
  int Live() const {
    int n = 0;
    roster->ForEachTrain([&n](const Train& t) { n += t.Count(); });
    return n;
  }

 private:
  // size.x runs along x and size.y along z; the height scale stays 1.
  void Wall(glm::vec3 centre, glm::vec2 size) {
    engine::SceneObject& wall = e.GetScene().CreateObject("Wall");
    wall.SetLayer(engine::PhysicsWorld::WALL_LAYER);
    wall.GetTransform().SetPosition(centre);
    wall.GetTransform().SetLocalScale(glm::vec3(size.x, 1.0f, size.y));
    wall.Add<engine::BoxCollider>();
  }
  static engine::EngineDefinition Definition() {
    engine::EngineDefinition def;
    def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
    def.logToFile = false;
    def.seed = 11;
    return def;
  }

  engine::Engine e;
  CubeResource resource;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  Map* map = nullptr;
  engine::Template<Train> trainTemplate = TrainTemplates::TrainTemplate();
  engine::Template<AITrain> aiTemplate = AITrainTemplate::Template();
};

void OpponentFrame(benchmark::State& state) {
  Opponents opponents;
  for (int i = 0; i < 1800; ++i) opponents.Frame();  // warm-up: lists, pools and routine frames at size
  std::vector<double> times;
  // The push_back below runs between the two allocation reads, so a vector growing there would be
  // counted against the frame.
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const auto before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    opponents.Frame();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    allocations += bench::Allocations() - before;
  }
  std::sort(times.begin(), times.end());
  // With 3000 samples the median is times[1500]; the 99th percentile sits at 0.99 * 2999 =
  // 2969.01, cut to index 2969. Both need at least one sample.
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p99_us"] = times[static_cast<std::size_t>(0.99 * static_cast<double>(times.size() - 1))];
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["train_cubes"] = opponents.Live();
}
BENCHMARK(OpponentFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
