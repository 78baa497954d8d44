#include "app/match_driver.hpp"

#include "app/bot/finger.hpp"
#include "config/serializable_set.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "match/game_manager.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/endgame/end_game_revive_group.hpp"
#include "ui/endgame/end_game_reward_group.hpp"
#include "ui/endgame/new_cube_popup.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/home/loading_sequence.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

namespace app {
namespace {

// Frames the loading may take before the driver gives up on it.
constexpr int MAX_LOAD_FRAMES = 1200;
// The analytics gateway sends one queued event a frame; two seconds at home let the events
// of a match reach the stand-in's file.
constexpr int IDLE_FRAMES = 120;

// Real seconds a player takes to read a popup before pressing.
constexpr double READ_SECONDS = 0.5;
// Frames the end-of-match flow may take to offer what the driver waits for.
constexpr int MAX_END_FRAMES = 2400;

glm::vec2 CentreOf(const engine::Button& button) {
  const engine::UiRect* rect = button.Object().Find<engine::UiRect>();
  return rect ? rect->ScreenRect().Center() : glm::vec2(0.0f);
}

// Declines the Survival milestone offer as a player would, after a moment: a tap on its
// "No thanks" through the interface's hit test.
class OfferDecliner final : public engine::Component {
 public:
  engine::Ref<NewCubePopup> offer;

 protected:
  void Frame() override {
    NewCubePopup* shown = offer.Get();
    const double now = GetEngine().GetClock().RealTime();
    if (!shown || !shown->IsOpen() || !shown->noThanksButton) {
      openedAt = -1.0;
      return;
    }
    if (openedAt < 0.0) openedAt = now;
    if (now - openedAt < READ_SECONDS || now < nextTap) return;
    engine::UiSystem::Of(GetEngine()).UpdateLayout();
    engine::InputSystem::Of(GetEngine()).Queue().Tap(CentreOf(*shown->noThanksButton));
    nextTap = now + READ_SECONDS;
  }

 private:
  double openedAt = -1.0;
  double nextTap = 0.0;
};

std::shared_ptr<const SerializableSet> ShippedSheets(const engine::Engine& game) {
  return std::make_shared<const SerializableSet>(SerializableSet::Load(game.AssetFolder() / "config.json"));
}

}  // namespace

MatchDriver::MatchDriver(engine::Engine& engine, const MatchDriverOptions& options)
    : game(engine), scene(BuildMatchScene(engine.GetScene(), ShippedSheets(engine), options.developer)) {
  if (options.launchLoading) AddLaunchLoading(engine.GetScene());
  game.RunFrame();  // every manager started: home
  if (!options.declineOffers) return;
  OfferDecliner& decliner = game.GetScene().CreateObject("OfferDecliner").Add<OfferDecliner>();
  decliner.offer = game.GetScene().FindByType<NewCubePopup>(true);
}

bool MatchDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    game.RunFrame();
  }
  return done();
}

bool MatchDriver::Press(const engine::Ref<engine::Button>& button) {
  return Finger(game).PressWhenStill([button] { return button.Get(); }, MAX_END_FRAMES);
}

EndGamePopup* MatchDriver::OpenEndGamePopup() const {
  EndGamePopup* popup = scene.popups.Object().FindInTree<EndGamePopup>();
  return popup && popup->IsOpen() ? popup : nullptr;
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
  EndGamePopup* popup = nullptr;
  RunUntil([&] { return (popup = OpenEndGamePopup()) && popup->popupTrans; }, MAX_END_FRAMES);
  EndGameReviveGroup* revive = popup ? popup->ReviveGroup() : nullptr;
  if (!revive) return false;
  if (revive->skipTicketReward && revive->skipTicketReward->IsOn()) {
    // The free tickets leave no decline: take them and revive with one.
    if (!Press(revive->claimTicketButton) || !Press(revive->reviveButton))
      throw std::runtime_error("the runner could not take the free tickets and revive with one");
    return Running();
  }
  // A player declines the revive as soon as the panel lets them (its countdown declines
  // by itself in the end).
  const engine::Ref<EndGameReviveGroup> shown(*revive);
  RunUntil([&] { return !shown || (revive->noThanksButton && revive->noThanksButton->Object().IsOnInTree()); },
           MAX_END_FRAMES);
  if (!shown) return false;  // the countdown ran out first
  // Gone while the finger waited: the countdown ran out first, which declines too.
  if (!Press(revive->noThanksButton) && shown) throw std::runtime_error("the runner could not decline the revive");
  return false;
}

void MatchDriver::GoHome() {
  if (Running()) {
    scene.game.RestartGame();  // stopped at the limit: the match is still on
    Idle();
    return;
  }
  EndGamePopup* popup = OpenEndGamePopup();
  RunUntil([&] { return popup && popup->reward && popup->reward->Committed(); }, MAX_END_FRAMES);
  if (!popup || !popup->reward || !Press(popup->reward->homeButton))
    throw std::runtime_error("the runner could not press Home: the end of the match never showed its reward");
  Idle();
}

void MatchDriver::Idle() {
  for (int i = 0; i < IDLE_FRAMES; ++i) game.RunFrame();
}

}  // namespace app
