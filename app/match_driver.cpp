#include "app/match_driver.hpp"

#include "config/serializable_set.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "match/game_manager.hpp"
#include "ui/endgame/end_game_flow.hpp"
#include "ui/home/loading_sequence.hpp"

#include <memory>

namespace app {
namespace {

// Frames the loading may take before the driver gives up on it.
constexpr int MAX_LOAD_FRAMES = 1200;
// The analytics gateway sends one queued event a frame; two seconds at home let the events
// of a match reach the stand-in's file.
constexpr int IDLE_FRAMES = 120;

std::shared_ptr<const SerializableSet> ShippedSheets(const engine::Engine& game) {
  return std::make_shared<const SerializableSet>(SerializableSet::Load(game.AssetFolder() / "config.json"));
}

}  // namespace

MatchDriver::MatchDriver(engine::Engine& engine, bool launchLoading)
    : game(engine), scene(BuildMatchScene(engine.GetScene(), ShippedSheets(engine))) {
  if (launchLoading) AddLaunchLoading(engine.GetScene());
  game.RunFrame();  // every manager started: home
}

void MatchDriver::RunUntilDone(const engine::RoutineHandle& routine) {
  for (int i = 0; i < MAX_LOAD_FRAMES && routine.IsRunning(); ++i) game.RunFrame();
}

void MatchDriver::Load(GameMode mode) { RunUntilDone(scene.loading.StartLoad(mode, false)); }

bool MatchDriver::Running() const { return scene.game.Stage == GameState::Running; }

void MatchDriver::RunStraight() {
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const glm::vec2 at = engine::Screen::Of(game).Size() * glm::vec2(0.5f, 0.3f);
  queue.Push(engine::InputEvent::TouchDown(0, at));
  queue.Push(engine::InputEvent::TouchUp(0, at), game.GetClock().FrameCount() + 2);
}

bool MatchDriver::AnswerEnd() {
  // A player declines the revive when the panel lets them; this panel always does.
  if (scene.endGame.Current() == EndGameFlow::Panel::Revive) scene.endGame.DeclineRevive();
  return false;
}

void MatchDriver::GoHome() {
  scene.endGame.GoHome();
  Idle();
}

void MatchDriver::Idle() {
  for (int i = 0; i < IDLE_FRAMES; ++i) game.RunFrame();
}

}  // namespace app
