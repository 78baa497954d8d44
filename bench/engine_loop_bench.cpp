// Cost of the frame loop itself: walking components, resuming routines, physics
// steps. Also reports heap allocations per frame, which must be 0 once warm.
#include "bench/alloc_counter.hpp"
#include "bench/step_times.hpp"
#include "engine/core/engine.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

struct Mover : engine::Component {
  void PhysicsStep() override {
    auto& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.01f, 0, 0));
  }
  void Frame() override { ++frames; }
  int frames = 0;
};

struct Waiter : engine::Component {
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame{};
      co_await engine::NextPhysicsStep{};
      co_await engine::WaitSeconds{0.05};
    }
  }
  void Started() override { StartRoutine(Loop()); }
};

void FrameLoop(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "cubetrain-bench";
  engine::EngineDefinition def;
  def.dataFolder = folder;
  def.logToFile = false;
  engine::Engine e(def);
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = e.GetScene().CreateObject("cube");
    o.Add<Mover>();
    o.Add<Waiter>();
    // Second argument 1: the movers are drawn between steps, so each step keeps their poses.
    if (state.range(1)) o.GetTransform().SetInterpolated(true);
  }
  for (int i = 0; i < 10; ++i) e.RunFrame();  // warm up
  bench::StepTimes times;
  const auto before = bench::Allocations();
  for (auto _ : state) times.Time([&e] { e.RunFrame(); });
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  times.Report(state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameLoop)->Args({100, 0})->Args({1000, 0})->Args({1000, 1});

// A train dying mid-match: its objects (made before the match) are destroyed, one
// tree a frame. Taking trees apart must not allocate.
void DestroyMidMatch(benchmark::State& state) {
  engine::EngineDefinition def;
  def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
  def.logToFile = false;
  engine::Engine e(def);
  auto& scene = e.GetScene();
  std::vector<engine::Ref<engine::SceneObject>> trains;
  const auto makeTrain = [&] {
    auto& train = scene.CreateObject("train");
    for (int i = 0; i < 8; ++i) scene.CreateObject("cube", &train).Add<Mover>();
    trains.emplace_back(train);
  };
  for (int i = 0; i < 10; ++i) {  // warm-up: a few deaths
    makeTrain();
    scene.Destroy(*trains.back());
    e.RunFrame();
  }
  trains.clear();
  for (int i = 0; i < 20000; ++i) makeTrain();
  e.RunFrame();  // they start, as a match's trains have
  std::size_t next = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    if (next == trains.size()) {
      state.SkipWithError("ran out of prepared trains");
      break;
    }
    const auto before = bench::Allocations();
    scene.Destroy(*trains[next++]);
    scene.FlushDestroys();
    allocations += bench::Allocations() - before;
  }
  state.counters["allocs/death"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(DestroyMidMatch)->Iterations(10000);

}  // namespace

// Many objects destroyed in the same frame (a scene load, a wave of cubes): the
// end-of-frame flush must cost the same per object whatever their number. Arg 0:
// objects; arg 1: 1 for roots, 0 for children of one parent.
void DestroyManyAtOnce(benchmark::State& state) {
  engine::EngineDefinition def;
  def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
  def.logToFile = false;
  engine::Engine e(def);
  auto& scene = e.GetScene();
  const auto count = static_cast<int>(state.range(0));
  const bool roots = state.range(1) != 0;
  std::vector<engine::SceneObject*> doomed;
  doomed.reserve(static_cast<std::size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* parent = roots ? nullptr : &scene.CreateObject("parent");
    doomed.clear();
    for (int i = 0; i < count; ++i) {
      auto& o = scene.CreateObject("cube", parent);
      o.Add<Mover>();
      doomed.push_back(&o);
    }
    e.RunFrame();
    state.ResumeTiming();
    for (engine::SceneObject* o : doomed) scene.Destroy(*o);
    e.RunFrame();
    state.PauseTiming();
    if (parent) scene.Destroy(*parent);
    e.RunFrame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DestroyManyAtOnce)->ArgsProduct({{1000, 4000, 16000}, {1, 0}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
