// The physics step under the two loads a match puts on it: many trains of cube
// bodies that touch their neighbours (each train one contact group, or none), and
// one body carrying many child colliders that move every step. One frame here is
// one physics step. Reports heap allocations per step, which must stay 0 once warm;
// "mallocs/step" also counts the 2-D world's own blocks, which bypass operator new.
#include "bench/alloc_counter.hpp"
#include "bench/step_times.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern "C" void* __libc_malloc(std::size_t size);  // glibc's own, wrapped below

namespace {
std::atomic<std::uint64_t> mallocs{0};
}  // namespace

extern "C" void* malloc(std::size_t size) {
  ++mallocs;
  return __libc_malloc(size);
}

namespace {

constexpr float ARENA = 60.0f;
constexpr int CUBE_LAYER = 8;
constexpr int TRAIN_LENGTH = 15;

engine::EngineDefinition Definition() {
  engine::EngineDefinition def;
  def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
  def.logToFile = false;
  return def;
}

void Wall(engine::Scene& scene, glm::vec3 at, glm::vec3 size) {
  auto& wall = scene.CreateObject("wall");
  wall.SetLayer(engine::PhysicsWorld::WALL_LAYER);
  wall.GetTransform().SetPosition(at);
  wall.GetTransform().SetLocalScale(size);
  wall.Add<engine::BoxCollider>();
}

void Arena(engine::Scene& scene) {
  Wall(scene, {0, 0, ARENA}, {2 * ARENA, 1, 1});
  Wall(scene, {0, 0, -ARENA}, {2 * ARENA, 1, 1});
  Wall(scene, {ARENA, 0, 0}, {1, 1, 2 * ARENA});
  Wall(scene, {-ARENA, 0, 0}, {1, 1, 2 * ARENA});
}

struct Counter : engine::Component {
  void ContactBegin(const engine::Contact&) override { ++contacts; }
  void ContactStay(const engine::Contact&) override { ++contacts; }
  std::uint64_t contacts = 0;
};

constexpr int LEG_STEPS = 400;  // a train turns back every 8 s, so the load repeats every 16 s

/// A row of cube bodies 0.95 apart (neighbours overlap), driven together up and
/// down the arena, each train at its own phase so that trains pass through each
/// other. The cubes outlive nothing here, so plain pointers do.
struct Train : engine::Component {
  std::vector<engine::RigidBody*> cubes;
  int clock = 0;
  float heading = 1.0f;
  void PhysicsStep() override {
    if (++clock % LEG_STEPS == 0) heading = -heading;
    for (engine::RigidBody* cube : cubes) cube->DriveTo(cube->Position() + glm::vec3(0.0f, 0.0f, 0.05f * heading));
  }
};

std::uint64_t Contacts(const std::vector<Counter*>& counters) {
  std::uint64_t sum = 0;
  for (const Counter* c : counters) sum += c->contacts;
  return sum;
}

constexpr int WARM_UP_STEPS = 2 * 2 * LEG_STEPS;  // two rounds of the load: buffers reach their working size

template <typename Body>
void Measure(benchmark::State& state, engine::Engine& e, Body&& perStep) {
  for (int i = 0; i < WARM_UP_STEPS; ++i) {
    perStep();
    e.RunFrame(engine::Clock::FIXED_STEP);
  }
  bench::StepTimes times;
  const auto steps = e.GetClock().StepCount();
  const auto news = bench::Allocations();
  const auto blocks = mallocs.load();
  for (auto _ : state) {
    times.Time([&] {
      perStep();
      e.RunFrame(engine::Clock::FIXED_STEP);
    });
  }
  // Read everything before the first counter is written: writing one allocates.
  const auto newsAfter = bench::Allocations();
  const auto blocksAfter = mallocs.load();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["steps/frame"] = static_cast<double>(e.GetClock().StepCount() - steps) / frames;
  state.counters["allocs/step"] = static_cast<double>(newsAfter - news) / frames;
  state.counters["mallocs/step"] = static_cast<double>(blocksAfter - blocks) / frames;
  times.Report(state);
}

/// 40 trains of 15 cubes; range(1): each train is one contact group.
void TrainsStep(benchmark::State& state) {
  engine::Engine e(Definition());
  auto& scene = e.GetScene();
  Arena(scene);
  auto& physics = engine::PhysicsWorld::Of(e);
  const int trains = static_cast<int>(state.range(0));
  const bool grouped = state.range(1) != 0;
  std::vector<Counter*> counters;
  for (int t = 0; t < trains; ++t) {
    auto& trainObject = scene.CreateObject("train");
    Train& train = trainObject.Add<Train>();
    const std::uint32_t group = grouped ? physics.NewContactGroup() : 0;
    train.clock = (t * 53) % LEG_STEPS;                  // within 20 units of its start, inside the walls
    const float x0 = (t % 2 == 0) ? -ARENA + 5 : 5.0f;  // two columns of trains, 2.2 units apart in z
    const float z0 = -20.0f + 2.2f * static_cast<float>(t / 2);
    for (int i = 0; i < TRAIN_LENGTH; ++i) {
      auto& cube = scene.CreateObject("cube");
      cube.SetLayer(CUBE_LAYER);
      cube.GetTransform().SetPosition({x0 + 0.95f * static_cast<float>(i), 0, z0});
      cube.Add<engine::BoxCollider>().SetContactGroup(group);
      train.cubes.push_back(&cube.Add<engine::RigidBody>());
      counters.push_back(&cube.Add<Counter>());
    }
  }
  const std::uint64_t contactsBefore = Contacts(counters);
  Measure(state, e, [] {});
  state.counters["contacts/step"] =
      static_cast<double>(Contacts(counters) - contactsBefore) / static_cast<double>(state.iterations() + WARM_UP_STEPS);
  state.counters["bodies"] = static_cast<double>(physics.BodyCount());
}
BENCHMARK(TrainsStep)->Args({40, 0})->Args({40, 1})->Unit(benchmark::kMicrosecond);

/// One driven body carrying range(0) child colliders that sway on it every step.
void ChildCollidersStep(benchmark::State& state) {
  engine::Engine e(Definition());
  auto& scene = e.GetScene();
  Arena(scene);
  auto& root = scene.CreateObject("carrier");
  root.SetLayer(CUBE_LAYER);
  engine::RigidBody& body = root.Add<engine::RigidBody>();
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::Transform*> children;
  for (int i = 0; i < count; ++i) {
    auto& child = scene.CreateObject("part", &root);
    child.SetLayer(CUBE_LAYER);
    child.Add<engine::BoxCollider>(glm::vec3(0.5f));
    children.push_back(&child.GetTransform());
  }
  int step = 0;
  float heading = 1.0f;
  Measure(state, e, [&] {
    ++step;
    const float sway = 0.2f * std::sin(0.1f * static_cast<float>(step));
    for (int i = 0; i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const float r = 4.0f + sway;
      children[static_cast<std::size_t>(i)]->SetLocalPosition({r * std::cos(angle), 0, r * std::sin(angle)});
    }
    const float x = body.Position().x;
    if (x > ARENA - 8 || x < -ARENA + 8) heading = -heading;
    body.DriveTo(body.Position() + glm::vec3(0.1f * heading, 0, 0));
  });
}
BENCHMARK(ChildCollidersStep)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
