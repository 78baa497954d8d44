#include "app/front_end_pilot.hpp"

#include "app/bot/hit_test.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/visual.hpp"
#include "match/game_manager.hpp"
#include "ui/framework/popup.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/loading_aoa.hpp"
#include "ui/home/select_bonus_popup.hpp"
#include "ui/home/select_mode_popup.hpp"

#include <string_view>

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

// The X of an open popup that lies over `button`, unless the button is the popup's own.
engine::Button* CloseOfPopupOver(const Finger& finger, engine::Button& button) {
  const engine::Visual* top = finger.TopAt(button);
  const Popup* over = top ? top->Object().FindUpward<Popup>() : nullptr;
  if (!over || !over->IsOpen() || button.Object().FindUpward<Popup>() == over) return nullptr;
  std::vector<engine::Button*> buttons;
  over->Object().FindAllInTree<engine::Button>(buttons);
  for (engine::Button* close : buttons)
    if (close->Object().Name() == FrontEndPilot::CLOSE_BUTTON) return close;
  return nullptr;
}

// "DailyRewardPopup" → "DailyReward", as the screens are noted.
std::string ScreenName(const engine::SceneObject& popup) {
  const std::string& name = popup.Name();
  constexpr std::string_view SUFFIX = "Popup";
  return name.ends_with(SUFFIX) ? name.substr(0, name.size() - SUFFIX.size()) : name;
}

bool HomeShown() {
  const HomeUI* home = HomeUI::I();
  return home && home->main && home->main->IsOnInTree();
}

}  // namespace

FrontEndPilot::FrontEndPilot(engine::Engine& engine, engine::SceneObject& root, std::vector<std::string>& passed)
    : finger(engine), canvasRoot(root), screens(passed) {}

bool FrontEndPilot::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  return finger.RunUntil(condition, maxFrames);
}

engine::Button* FrontEndPilot::Find(const std::string& name, const engine::SceneObject& within) const {
  std::vector<engine::Button*> buttons;
  within.FindAllInTree<engine::Button>(buttons);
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

bool FrontEndPilot::Hittable(engine::Button& button) const { return CanPress(finger.Game(), button); }

bool FrontEndPilot::Press(const std::string& name, int maxFrames, const engine::SceneObject* within) {
  const engine::SceneObject& where = within ? *within : canvasRoot;
  const auto find = [this, &name, &where] { return Find(name, where); };
  // A popup that opened by itself (the daily reward after the first matches, a notice)
  // may lie over the button: a player closes it with its X and goes on.
  for (int closed = 0; closed <= MAX_POPUPS_IN_THE_WAY; ++closed) {
    engine::Ref<engine::Button> close;
    const auto inTheWay = [this, &close](engine::Button& wanted) -> bool {
      if (engine::Button* x = CloseOfPopupOver(finger, wanted)) close = *x;
      return static_cast<bool>(close);
    };
    if (finger.PressWhenStill(find, maxFrames, inTheWay)) return true;
    engine::Button* x = close.Get();
    if (!x) break;
    const Popup* popup = x->Object().FindUpward<Popup>();
    if (popup) Pass(ScreenName(popup->Object()));
    if (!Press(close, maxFrames)) break;
  }
  engine::Button* button = Find(name, where);
  problem = "could not press " + name + ": " + (button ? finger.WhyNot(*button) : "there is no such button");
  engine::Log::Error("The runner " + problem);
  return false;
}

bool FrontEndPilot::Press(const engine::Ref<engine::Button>& button, int maxFrames) {
  return finger.PressWhenStill([button] { return button.Get(); }, maxFrames);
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
  // The cards only: the home screen has an event button of its own under the popup.
  const SelectModePopup* cards = canvasRoot.FindInTree<SelectModePopup>(true);
  if (!Press(CardButton(mode), MAX_WAIT_FRAMES, cards ? &cards->Object() : nullptr)) return false;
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
