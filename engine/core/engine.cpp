#include "engine/core/engine.hpp"

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
Engine* current = nullptr;  // the one running engine (set and cleared by its lifetime)
}

Engine::Engine(const EngineDefinition& def)
    : dataFolder(DataFolder::Resolve(def.dataFolder.empty() ? std::nullopt
                                                            : std::optional<std::filesystem::path>(def.dataFolder))),
      assetFolder(AssetFolder::Resolve(def.assetFolder)),
      buildSettings(BuildSettings::Load(assetFolder / BuildSettings::FILE_NAME)),
      random(def.seed),
      cosmeticRandom(def.seed ^ 0x9E3779B97F4A7C15ull),
      device(def.device) {
  if (current) {
    std::fputs("engine: a second Engine was created while one is running; destroy the first one before\n", stderr);
    std::abort();
  }
  current = this;
  if (def.logToFile) Log::OpenFile(dataFolder / "log.txt");
  settings = std::make_unique<SettingsStore>(dataFolder / "settings.json");
  scene = std::make_unique<Scene>(*this, clock);
}

Engine::~Engine() {
  scene->DestroyAll();  // components still see the subsystems while they go
  posts.RunPending();
  scene.reset();
  FlushSaves();  // what a match kept back is written even when the game ends in it
  while (!subsystems.empty()) subsystems.pop_back();  // in reverse order of adding
  Log::CloseFile();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) {
    std::fputs("engine: Engine::Current() was called with no engine running; create an engine::Engine first\n",
               stderr);
    std::abort();
  }
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

template <class F>
void Engine::EachSubsystem(F&& call) {
  // Indexing and rereading the size keep the loop valid when a call adds a subsystem and the
  // vector reallocates; the new one is then called in the same pass.
  for (std::size_t i = 0; i < subsystems.size(); ++i) {
    // Caught per entry, so a subsystem that throws is logged and the ones after it still get their
    // call.
    try {
      call(*subsystems[i].subsystem);
    } catch (const std::exception& e) {
      Log::Exception(e, "engine subsystem");
    } catch (...) {
      Log::Write(LogLevel::Exception, "engine subsystem: unknown exception");
    }
  }
}

void Engine::SetBackground(bool on) {
  if (inBackground == on) return;
  inBackground = on;
  if (on) FlushSaves();  // a phone may end a game in the background without a word
  scene->BroadcastBackground(on);
}

void Engine::DeferSaves(bool on) {
  if (savesDeferred == on) return;
  savesDeferred = on;
  settings->DeferWrites(on);
  if (!on) EachSubsystem([](Subsystem& s) { s.FlushSaves(); });
}

void Engine::FlushSaves() {
  settings->Flush();
  EachSubsystem([](Subsystem& s) { s.FlushSaves(); });
}

void Engine::RunFrame(double realSeconds) {
  if (frameLengths) realSeconds = frameLengths->NextFrameSeconds(realSeconds);
  posts.RunPending();
  scene->SetInFrame(true);  // until the destroys: loads asked for meanwhile wait for them
  const int steps = clock.BeginFrame(realSeconds);
  EachSubsystem([](Subsystem& s) { s.BeginFrame(); });
  scene->RunStarts();
  for (int i = 0; i < steps; ++i) {
    clock.BeginStep();
    scene->Poses().BeforeStep();
    const float dt = clock.StepSeconds();
    // What moves comes first, so the world's step carries it and the contacts it
    // delivers describe where this step left everything.
    scene->RunPhysicsStep();
    EachSubsystem([dt](Subsystem& s) { s.BeforePhysicsStep(dt); });
    EachSubsystem([dt](Subsystem& s) { s.PhysicsStep(dt); });
    scene->Routines().Tick(RoutineScheduler::Phase::PhysicsStep);
    EachSubsystem([dt](Subsystem& s) { s.AfterPhysicsStep(dt); });
    scene->Poses().AfterStep();
    clock.EndStep();
    scene->RunStarts();
  }
  scene->RunStarts();
  scene->RunFrame();
  scene->Routines().Tick(RoutineScheduler::Phase::Frame);
  const float gameDt = clock.TickSeconds();
  const float realDt = clock.UnscaledTickSeconds();
  EachSubsystem([gameDt, realDt](Subsystem& s) { s.Frame(gameDt, realDt); });
  scene->RunAfterFrame();
  EachSubsystem([](Subsystem& s) { s.Draw(); });
  scene->RunDrawInterface();
  scene->SetInFrame(false);
  scene->FlushDestroys();
  EachSubsystem([](Subsystem& s) { s.EndFrame(); });
}

}  // namespace engine
