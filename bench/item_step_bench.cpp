// Physics steps of a match's items on the largest arena: a train's head hops onto a
// placed item every 15 steps and takes it (level changes, coin boxes, event items), the
// refill places the taken ones again every 2 s, and a train dies with a drop burst every
// 100 steps, its drops jumping out, becoming takeable and vanishing 2 s later. Reports the
// heap allocations per step once warm, which must be 0, for a Survival and an Event match.
#include "arena/item_manager.hpp"
#include "bench/alloc_counter.hpp"
#include "config/cube_resource.hpp"
#include "content/arena_layouts.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/item_templates.hpp"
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

#include <filesystem>
#include <memory>
#include <vector>

namespace {

class ItemMatch {
 public:
  explicit ItemMatch(GameMode mode) : e(Definition()) {
    engine::Log::SetEnabled(false);  // as shipped: log texts are never built
    FillCubeResource(resource, CubeTemplates::Source());
    resource.InitSingleton();
    auto& scene = e.GetScene();
    auto setting = std::make_shared<GameSettingSheet>();
    setting->freeCubeLevelMin = 1;
    setting->freeCubeLevelMax = 5;
    setting->trainSpeed = 3.0f;
    gm = &scene.CreateObject("GameManager").Add<GameManager>();
    gm->Setting = setting;
    gm->Stage = GameState::Running;
    gm->Mode = mode;
    pool = &scene.CreateObject("CubePool").Add<CubePool>();
    roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
    scene.CreateObject("InGameUI").Add<InGameUI>();
    items = &scene.CreateObject("ItemManager").Add<ItemManager>();
    ItemTemplates::Fill(*items);

    const ArenaLayout& arena = EndlessArenaLayouts().back();
    map = &scene.Create(ArenaTemplate(arena));
    roster->WireSurroundings(map->surroundings);
    items->WireSurroundings(map->surroundings);
    map->Init();
    gm->Map = map;

    ItemSettingSheet row;
    row.maxItem = 7;
    row.maxEventItem = 10;
    row.refreshItemTime = 2;
    row.trainDropItemNumber = 10;
    ItemSettingSheet::Dictionary sheet;
    sheet.Insert(0, std::make_shared<const ItemSettingSheet>(row));
    ItemSettingSheet::SetDictionary(std::move(sheet));

    pool->Prewarm(10, 0, true, 8);
    pool->Prewarm(0, 1, true, 8);
    collector = MakeStandingTrain(10, 0, true);
    engine::TweenSystem::Of(e).Reserve(1024);
    const engine::RoutineHandle placing = items->StartCreateItem(*map, mode);
    while (placing.IsRunning()) e.RunFrame(0.02);
  }

  void Step() {
    ++steps;
    if (steps % 15 == 0) HopOntoAnItem();
    if (steps % 100 == 0) KillATrain();
    e.RunFrame(0.02);  // exactly one physics step, and the frame around it
    if (const Pickup* target = lastTarget.Get(); target && !target->Object().IsOn()) ++taken;
    lastTarget.Reset();
  }

  int Taken() const { return taken; }

 private:
  static engine::EngineDefinition Definition() {
    engine::EngineDefinition def;
    def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
    def.logToFile = false;
    def.seed = 11;
    return def;
  }

  engine::Ref<Train> MakeStandingTrain(int level, int skin, bool mine) {
    const std::optional<glm::vec3> pos = map->TryTakeRandomPosForTrain();
    Train& train = e.GetScene().Create(tpl, &roster->Object());
    train.Init(pool->SpawnCube(level, skin, true, pos.value_or(glm::vec3(0.0f)), {}), skin);
    if (mine)
      roster->MyTrain = &train;
    else
      roster->aiTrains.emplace_back(&train);
    return engine::Ref<Train>(&train);
  }

  // The collector's head jumps onto a placed item (event items too); the step takes it.
  void HopOntoAnItem() {
    Train* train = collector.Get();
    if (!train || !train->HeadCube) return;
    const bool eventOne = !items->allEventItem.empty() && steps % 30 == 0;
    Pickup* target = nullptr;
    if (eventOne) {
      target = items->allEventItem[static_cast<std::size_t>(steps) % items->allEventItem.size()].Get();
    } else if (!items->allItem.empty()) {
      target = items->allItem[static_cast<std::size_t>(steps) % items->allItem.size()].Get();
    }
    if (!target) return;
    const glm::vec3 at = target->GetTransform().Position();
    train->HeadCube->rig->Teleport(at);
    train->SetPos(at);
    lastTarget = target;
  }

  // Opponents die where they stand (with a drop); a new one takes the place between steps.
  void KillATrain() {
    for (const engine::Ref<Train>& t : roster->aiTrains)
      if (Train* train = t.Get()) {
        train->Die(true);
        break;
      }
  }

 public:
  /// Keeps one opponent standing in the arena (made between steps, as the roster does).
  void Refill() {
    if (roster->aiTrains.empty()) MakeStandingTrain(1, 1, false);
  }

 private:
  engine::Engine e;
  CubeResource resource;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  ItemManager* items = nullptr;
  ::Map* map = nullptr;
  engine::Template<Train> tpl = TrainTemplates::TrainTemplate();
  engine::Ref<Train> collector;
  engine::Ref<Pickup> lastTarget;
  int steps = 0;
  int taken = 0;
};

void ItemStep(benchmark::State& state) {
  const auto mode = static_cast<GameMode>(state.range(0));
  ItemMatch match(mode);
  for (int i = 0; i < 3000; ++i) {  // a minute of play: every instance and list at its working size
    match.Refill();
    match.Step();
  }
  std::uint64_t allocations = 0;
  const int takenBefore = match.Taken();
  for (auto _ : state) {
    state.PauseTiming();
    match.Refill();
    state.ResumeTiming();
    const auto before = bench::Allocations();
    match.Step();
    allocations += bench::Allocations() - before;
  }
  state.SetLabel(std::string(GameModeName(mode)));
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["allocs_total"] = static_cast<double>(allocations);
  state.counters["items_taken"] = match.Taken() - takenBefore;
}
BENCHMARK(ItemStep)->Arg(static_cast<int>(GameMode::Survival))->Arg(static_cast<int>(GameMode::Event))
    ->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
