#pragma once

#include "engine/core/build_settings.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/device.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings_store.hpp"
#include "engine/core/subsystem.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

/// Hands the loop each frame's real length in place of the one it measured or
/// simulated (a replay's). Owned by whoever attaches it; detach before it goes.
class FrameLengths {
 public:
  virtual ~FrameLengths() = default;
  /// The real seconds the frame lasts; `asked` is what the loop would have used.
  virtual double NextFrameSeconds(double asked) = 0;
};

/// How to start the engine. The defaults suit a headless run.
struct EngineDefinition {
  /// Where saves, settings and logs go; empty: the user's data folder (see `DataFolder`).
  std::filesystem::path dataFolder;
  /// Where the shipped assets are; empty: found by `AssetFolder::Resolve`.
  std::filesystem::path assetFolder;
  /// Seed of the run's random source; the same seed replays the same run.
  std::uint64_t seed = 1;
  /// Write the log to "log.txt" in the data folder.
  bool logToFile = true;
  Device::Definition device;
};

/// The running engine: the scene, its clocks, the random source, the settings store,
/// the device, the main-thread queue and the subsystems (physics, tweens, input, ...).
/// One exists at a time; game code reaches it with `Engine::Current()` (or through
/// any component). Main thread only, except `Post`.
class Engine {
 public:
  explicit Engine(const EngineDefinition& def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this run. Aborts with a message when none exists.
  static Engine& Current();
  static bool Exists();

  Scene& GetScene() { return *scene; }
  Clock& GetClock() { return clock; }
  /// The game's random stream, seeded with the run's seed: every draw that changes play.
  Random& GameRandom() { return random; }
  /// The cosmetic stream (shakes, particle spread, idle animations): draws from it never
  /// change what the game does, so animations can change without breaking a replay.
  Random& CosmeticRandom() { return cosmeticRandom; }
  SettingsStore& GetSettings() { return *settings; }
  Device& GetDevice() { return device; }
  const std::filesystem::path& DataFolder() const { return dataFolder; }
  const std::filesystem::path& AssetFolder() const { return assetFolder; }
  /// The build's fixed settings, read from the asset folder at start-up.
  const BuildSettings& GetBuildSettings() const { return buildSettings; }

  /// Hands work to the main thread; it runs at the start of the next frame. Any thread.
  void Post(std::function<void()> work) { posts.Post(std::move(work)); }

  /// Adds a subsystem (owned by the engine, called in the order added).
  template <class S, class... Args>
  S& AddSubsystem(Args&&... args) {
    auto sub = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *sub;
    subsystems.push_back({std::type_index(typeid(S)), std::move(sub)});
    return ref;
  }
  /// The subsystem of type S, added (built from `args`) when it is not there yet.
  template <class S, class... Args>
  S& FindOrAddSubsystem(Args&&... args) {
    if (S* found = FindSubsystem<S>()) return *found;
    return AddSubsystem<S>(std::forward<Args>(args)...);
  }
  /// The subsystem of type S, or nullptr when it was not added.
  template <class S>
  S* FindSubsystem() const {
    for (const auto& entry : subsystems)
      if (entry.type == std::type_index(typeid(S))) return static_cast<S*>(entry.subsystem.get());
    return nullptr;
  }

  /// Runs one frame that lasted `realSeconds` (windowed: measured). In order:
  /// posted work → input (`BeginFrame`) → the physics steps the accumulated game time
  /// asks for (each: components' `PhysicsStep()`, subsystems' `BeforePhysicsStep`
  /// (physics-clock tweens), subsystems' `PhysicsStep` (the world's step, then that
  /// step's contacts delivered), routines waiting for a step, subsystems'
  /// `AfterPhysicsStep`, `Started()` of components made in the step) → `Started()` of
  /// new components → `Frame()` → routines waiting for a frame, a time or a condition
  /// → subsystems' `Frame` (tweens) → `AfterFrame()` → drawing → end-of-frame destroys
  /// → `EndFrame`. So a body moved in `PhysicsStep()` (or by a physics-clock tween) is
  /// where that same step carried it when the step's contacts arrive.
  void RunFrame(double realSeconds);
  /// One frame of 1 / target frame rate seconds (headless).
  void RunFrame() { RunFrame(1.0 / clock.TargetFrameRate()); }
  /// Every frame's real length comes from `source` from now on (nullptr: as asked).
  void SetFrameLengths(FrameLengths* source) { frameLengths = source; }

  /// The platform layer reports that the game went to the background or came back
  /// (a phone's app switch, a desktop window losing focus when minimised). Components
  /// hear it through `WentToBackground()` / `CameToForeground()`; saying the same twice
  /// does nothing. Call it between frames.
  void EnterBackground() { SetBackground(true); }
  void EnterForeground() { SetBackground(false); }
  bool InBackground() const { return inBackground; }

  /// While on (a match being played), the settings store and the subsystems that save files
  /// keep their changes in memory instead of writing them at once, so that no file is
  /// written during the match's steps. Turning it off writes them (`Subsystem::FlushSaves`);
  /// so do going to the background and the end of the engine. Main thread, between or in frames.
  void DeferSaves(bool on);
  bool SavesDeferred() const { return savesDeferred; }
  /// Writes every change kept back while saves are deferred; the deferral goes on.
  void FlushSaves();

  bool QuitRequested() const { return quitRequested; }
  void RequestQuit() { quitRequested = true; }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Subsystem> subsystem;
  };
  template <class F>
  void EachSubsystem(F&& call);
  void SetBackground(bool on);

  std::filesystem::path dataFolder;
  std::filesystem::path assetFolder;
  BuildSettings buildSettings;
  Clock clock;
  FrameLengths* frameLengths = nullptr;
  Random random;
  Random cosmeticRandom;
  Device device;
  MainThreadQueue posts;
  std::unique_ptr<SettingsStore> settings;
  std::vector<Entry> subsystems;
  std::unique_ptr<Scene> scene;  // declared last: its objects go before the subsystems they use
  bool quitRequested = false;
  bool inBackground = false;
  bool savesDeferred = false;
};

}  // namespace engine
