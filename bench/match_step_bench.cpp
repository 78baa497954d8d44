// A match-sized load on the engine: a walled arena, hundreds of cube bodies with
// sphere colliders touching each other, movers pushed into walls every step,
// tweens on the physics step and on frames, and cubes taken from and returned to
// the pool. Reports heap allocations per frame, which must stay 0 once warm.
#include "bench/alloc_counter.hpp"
#include "bench/step_times.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_system.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr float ARENA = 40.0f;

struct Counter : engine::Component {
  void ContactBegin(const engine::Contact&) override { ++contacts; }
  void ContactStay(const engine::Contact&) override { ++contacts; }
  std::uint64_t contacts = 0;
};

struct Mover : engine::Component {
  glm::vec3 heading{1, 0, 0.3f};
  void PhysicsStep() override {
    auto* body = Object().Find<engine::RigidBody>();
    const glm::vec3 p = body->Position();
    if (p.x > ARENA - 2 || p.x < -ARENA + 2) heading.x = -heading.x;
    if (p.z > ARENA - 2 || p.z < -ARENA + 2) heading.z = -heading.z;
    body->DriveTo(p + heading * 0.2f);
  }
};

void Wall(engine::Scene& scene, glm::vec3 at, glm::vec3 size) {
  auto& wall = scene.CreateObject("wall");
  wall.SetLayer(engine::PhysicsWorld::WALL_LAYER);
  wall.GetTransform().SetPosition(at);
  wall.GetTransform().SetLocalScale(size);
  wall.Add<engine::BoxCollider>();
}

void MatchStep(benchmark::State& state) {
  engine::EngineDefinition def;
  def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
  def.logToFile = false;
  engine::Engine e(def);
  auto& scene = e.GetScene();
  Wall(scene, {0, 0, ARENA}, {2 * ARENA, 1, 1});
  Wall(scene, {0, 0, -ARENA}, {2 * ARENA, 1, 1});
  Wall(scene, {ARENA, 0, 0}, {1, 1, 2 * ARENA});
  Wall(scene, {-ARENA, 0, 0}, {1, 1, 2 * ARENA});

  engine::Template<Counter> cube("cube", [](engine::SceneObject& root) -> Counter& {
    root.Add<engine::RigidBody>();
    root.Add<engine::SphereCollider>();
    root.Add<Mover>();
    return root.Add<Counter>();
  });
  auto& pool = engine::ObjectPool::Of(e);
  auto& tweens = engine::TweenSystem::Of(e);
  const int cubes = static_cast<int>(state.range(0));
  pool.Prewarm(cube, static_cast<std::size_t>(cubes + 16));
  std::vector<engine::Ref<engine::SceneObject>> live;
  live.reserve(static_cast<std::size_t>(cubes));
  auto& random = e.GameRandom();
  for (int i = 0; i < cubes; ++i) {
    auto& c = pool.Spawn(cube, {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
    live.emplace_back(c.Object());
  }
  std::size_t next = 0;
  auto churn = [&] {  // one cube goes back to the pool and another comes out, with a tween
    engine::SceneObject* old = live[next].Get();
    pool.Despawn(*old);
    auto& fresh = pool.Spawn(cube, {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
    tweens.ScaleTo(fresh.Object(), 1.2f, 0.3f);
    live[next] = fresh.Object();
    next = (next + 1) % live.size();
  };
  for (int i = 0; i < 600; ++i) {  // warm-up: every buffer reaches its working size
    churn();
    e.RunFrame();
  }
  bench::StepTimes times;
  const auto before = bench::Allocations();
  for (auto _ : state) {
    times.Time([&] {
      churn();
      e.RunFrame();
    });
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  times.Report(state);
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Of(e).BodyCount());
}
BENCHMARK(MatchStep)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
