// Placements on the largest arena during a match: a loose cube, an opponent train and an
// item, each checked against the player, 20 opponents and 30 items. Placements happen
// on the physics step (a train that eats tops the loose cubes up), so once warm they
// must not reach the heap: the bench reports allocations per round of three.
#include "arena/map_creator.hpp"
#include "bench/alloc_counter.hpp"
#include "content/arena_layouts.hpp"
#include "engine/core/engine.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

void MapPlacements(benchmark::State& state) {
  engine::EngineDefinition def;
  def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
  def.logToFile = false;
  engine::Engine e(def);
  MapCreator& creator = e.GetScene().CreateObject("MapCreator").Add<MapCreator>();
  FillMapCreator(creator);

  std::vector<glm::vec2> opponents, items;
  auto& random = e.GameRandom();
  for (int i = 0; i < 20; ++i) opponents.emplace_back(random.Range(-17.0f, 17.0f), random.Range(-21.0f, 21.0f));
  for (int i = 0; i < 30; ++i) items.emplace_back(random.Range(-17.0f, 17.0f), random.Range(-21.0f, 21.0f));
  creator.surroundings.MyTrainXZ = [] { return std::optional<glm::vec2>(glm::vec2(2.0f, -3.0f)); };
  creator.surroundings.OpponentTrainsXZ = [&](std::vector<glm::vec2>& out) { out.insert(out.end(), opponents.begin(), opponents.end()); };
  creator.surroundings.ItemsXZ = [&](std::vector<glm::vec2>& out) { out.insert(out.end(), items.begin(), items.end()); };
  Map& map = creator.Create(GameMode::Survival, 1);

  float sink = 0;
  auto round = [&] {
    sink += map.TakeRandomPosForCube().x;
    if (auto train = map.TryTakeRandomPosForTrain()) sink += train->z;
    if (auto item = map.TryTakeRandomPosForItem()) sink += item->x;
  };
  for (int i = 0; i < 100; ++i) round();  // the lent lists reach their size
  const auto before = bench::Allocations();
  for (auto _ : state) round();
  benchmark::DoNotOptimize(sink);
  state.counters["allocs/round"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["free cells"] = static_cast<double>(map.RandomPositions().size());
}
BENCHMARK(MapPlacements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
