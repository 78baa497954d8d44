// The player's side of a frame: a finger circling on the floating joystick, the input
// manager turning the train after it, the game camera following the head and widening
// at each level change. Reports the frame time and the heap allocations per frame once
// warm, which must be 0.
#include "bench/alloc_counter.hpp"
#include "config/cube_resource.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/joystick_template.hpp"
#include "content/train_templates.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/input_manager.hpp"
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

// The press is also the centre of the finger's circle, so the drag keeps one length and only its
// direction turns.
constexpr glm::vec2 PRESS{540.0f, 900.0f};
constexpr float CIRCLE = 150.0f;  // pixels from the press

// The constructor builds the scene, puts down one finger and leaves it there; each Frame call then
// moves that finger and runs one engine frame, so the state carries over from frame to frame.
class Steering {
 public:
  Steering() : e(Definition()) {
    engine::Log::SetEnabled(false);
    FillCubeResource(resource, CubeTemplates::Source());
    resource.InitSingleton();
    auto& scene = e.GetScene();
    auto setting = std::make_shared<GameSettingSheet>();
    setting->trainSpeed = 3.0f;
    gm = &scene.CreateObject("GameManager").Add<GameManager>();
    gm->Setting = setting;
    gm->Stage = GameState::Running;
    pool = &scene.CreateObject("CubePool").Add<CubePool>();
    roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
    scene.CreateObject("InGameUI").Add<InGameUI>();
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.Add<engine::Canvas>();
    FloatingJoystick& stick = scene.Create(JoystickTemplate::Floating(), &canvas);
    InputManager& input = scene.CreateObject("InputManager").Add<InputManager>();
    input.joystick = &stick;

    engine::SceneObject& camObject = scene.CreateObject("BasicGameCam");
    camObject.GetTransform().SetPosition({0, 18, -12});
    camObject.GetTransform().LookAt({0, 0, 0});
    engine::Camera& camera = camObject.Add<engine::Camera>();
    cameras = &scene.CreateObject("CameraManager").Add<CameraManager>();
    cameras->basicGameCam = &camera;
    e.RunFrame(0.02);
    cameras->SwitchGameCam(nullptr);

    train = &scene.Create(tpl, &roster->Object());
    // The train is a lone level 3 head of skin 0, with no body cubes behind it.
    train->Init(pool->SpawnCube(3, 0, true, {0, 0, 0}, {}), 0);
    roster->MyTrain = train;
    cameras->SetTarget(&train->Object());
    train->ChangeDirect({0, 0, 1});
    // Room for tweens is set aside here, before the allocation count starts.
    engine::TweenSystem::Of(e).Reserve(256);
    // Pushed once and never released: the moves in Frame carry the same finger id 0 and continue
    // this press.
    Queue().Push(engine::InputEvent::TouchDown(0, PRESS));
  }

  void Frame() {
    // 0.05 radians a frame makes a lap of about 126 frames, or 2.5 s of game time at 0.02 s a
    // frame. The first call uses angle 0, which puts the finger at (690, 900).
    const float a = static_cast<float>(frames++) * 0.05f;
    Queue().Push(engine::InputEvent::TouchMove(0, PRESS + CIRCLE * glm::vec2(std::cos(a), std::sin(a))));
    // The counter has already advanced, so frame 50 passes 1, frame 950 passes 19 and frame 1000
    // wraps to 0.
    if (frames % 50 == 0) cameras->ChangeSize(frames / 50 % 20);
    e.RunFrame(0.02);  // the train circles after the finger, near the origin
  }
  float Heading() const { return train->TargetDegrees; }

 private:
  engine::InputQueue& Queue() { return engine::InputSystem::Of(e).Queue(); }
  // Static because it runs while the first member is being initialised, before the others exist.
  static engine::EngineDefinition Definition() {
    engine::EngineDefinition def;
    def.dataFolder = std::filesystem::temp_directory_path() / "cubetrain-bench";
    def.logToFile = false;
    def.seed = 7;
    return def;
  }

  // Declared first, so it is built before the other members and destroyed after them; the raw
  // pointers below refer to objects in its scene.
  engine::Engine e;
  CubeResource resource;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  CameraManager* cameras = nullptr;
  Train* train = nullptr;
  engine::Template<Train> tpl = TrainTemplates::TrainTemplate();
  int frames = 0;
};

void SteeringFrame(benchmark::State& state) {
  Steering steering;
  // These 1000 frames pass each of the 20 camera sizes once, so the counted frames only repeat
  // sizes already seen.
  for (int i = 0; i < 1000; ++i) steering.Frame();
  std::vector<double> times;
  // The push_back below falls between the two allocation readings, so a growing vector would be
  // counted as the game's.
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const auto before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    steering.Frame();
    // The clock is read before push_back runs, so storing the sample is not part of its time.
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    allocations += bench::Allocations() - before;
  }
  benchmark::DoNotOptimize(steering.Heading());
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  // With 3000 sorted samples this is index 2969.
  state.counters["p99_us"] = times[static_cast<std::size_t>(0.99 * static_cast<double>(times.size() - 1))];
  // A single allocation in the run still shows, as about 0.0003.
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// The fixed count makes the library run the function once, rather than repeat set-up and warm-up
// while it searches for a count.
BENCHMARK(SteeringFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
