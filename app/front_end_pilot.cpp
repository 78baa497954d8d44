#include "app/front_end_pilot.hpp"

#include "app/bot/hit_test.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "match/game_manager.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/loading_aoa.hpp"
#include "ui/home/select_bonus_popup.hpp"

namespace app {
namespace {

const char* CardButton(GameMode mode) {
  switch (mode) {
    case GameMode::Hunting: return "HuntingButton";
    case GameMode::Survival: return "SurvivalButton";
    case GameMode::Event: return "EventButton";
  }
  return "HuntingButton";
}

bool HomeShown() {
  const HomeUI* home = HomeUI::I();
  return home && home->main && home->main->IsOnInTree();
}

}  // namespace

FrontEndPilot::FrontEndPilot(engine::Engine& engine, engine::SceneObject& root, std::vector<std::string>& passed)
    : game(engine), canvasRoot(root), screens(passed) {}

bool FrontEndPilot::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    game.RunFrame();
  }
  return condition();
}

engine::Button* FrontEndPilot::Find(const std::string& name) const {
  std::vector<engine::Button*> buttons;
  canvasRoot.FindAllInTree<engine::Button>(buttons);
  // Closed screens keep their buttons (the mode cards, the popups' close buttons): a finger
  // presses the one on screen.
  engine::Button* first = nullptr;
  for (engine::Button* button : buttons) {
    if (button->Object().Name() != name) continue;
    if (Hittable(*button)) return button;
    if (!first) first = button;
  }
  return first;
}

bool FrontEndPilot::Hittable(engine::Button& button) const { return CanPress(game, button); }

bool FrontEndPilot::Press(const std::string& name, int maxFrames) {
  if (PressWhenStill([this, &name] { return Find(name); }, maxFrames)) return true;
  engine::Log::Error("The runner could not press " + name + ": it never came up to be pressed");
  return false;
}

bool FrontEndPilot::Press(const engine::Ref<engine::Button>& button, int maxFrames) {
  return PressWhenStill([&button] { return button.Get(); }, maxFrames);
}

bool FrontEndPilot::PressWhenStill(const std::function<engine::Button*()>& find, int maxFrames) {
  // A finger waits for a button to stand still (popups grow and slide in) before tapping it.
  engine::Button* target = nullptr;
  engine::Rect last{};
  int still = 0;
  const bool ready = RunUntil(
      [&] {
        target = find();
        if (!target || !Hittable(*target)) {
          still = 0;
          return false;
        }
        const engine::Rect now = target->Object().Find<engine::UiRect>()->ScreenRect();
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 2;
      },
      maxFrames);
  if (!ready) return false;
  const glm::vec2 at = target->Object().Find<engine::UiRect>()->ScreenRect().Center();
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const std::uint64_t frame = game.GetClock().FrameCount();
  queue.Push(engine::InputEvent::MouseDown(at), frame + 1);
  queue.Push(engine::InputEvent::MouseUp(at), frame + 2);
  for (int i = 0; i < 3; ++i) game.RunFrame();
  return true;
}

bool FrontEndPilot::PlayFromLaunch(GameMode mode) {
  if (LoadingAOA::I()) {
    Pass("LaunchLoading");
    if (!RunUntil([] { return LoadingAOA::I() == nullptr; })) return false;
  }
  if (!RunUntil(HomeShown)) return false;
  Pass("Home");
  if (!Press("PlayButton")) return false;
  Pass("SelectMode");
  if (!Press(CardButton(mode))) return false;
  // The big-cube offer comes after the first match; the loading screen waits on it.
  engine::SceneObject& root = canvasRoot;
  const auto openBonus = [&root]() -> SelectBonusPopup* {
    SelectBonusPopup* bonus = root.FindInTree<SelectBonusPopup>(true);
    return bonus && bonus->IsOpen() ? bonus : nullptr;
  };
  const auto bonusOrRunning = [&openBonus] {
    const SelectBonusPopup* bonus = openBonus();
    const GameManager* gm = GameManager::I();
    return (bonus && bonus->IsOpen()) || (gm && gm->Stage == GameState::Running);
  };
  Pass("Loading");
  if (!RunUntil(bonusOrRunning)) return false;
  if (openBonus()) {
    Pass("SelectBonus");
    if (!Press("NoThanksButton")) return false;
    Pass("Loading");
  }
  if (!RunUntil([] { return GameManager::I() && GameManager::I()->Stage == GameState::Running; })) return false;
  Pass("Match");
  return true;
}

bool FrontEndPilot::BackHome() {
  if (!RunUntil(HomeShown)) return false;
  Pass("Home");
  return true;
}

}  // namespace app
