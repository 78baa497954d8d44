#include "app/play_again.hpp"

#include "content/ui_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "match/game_manager.hpp"
#include "ui/endgame/end_game_flow.hpp"
#include "ui/home/loading_sequence.hpp"

namespace app {
namespace {

// Frames the teardown of the old match gets before the next one loads.
constexpr int LEAVE_FRAMES = 10;

const char* EndLine(GameState stage) {
  switch (stage) {
    case GameState::Win: return "You win!";
    case GameState::TimeOut: return "Time's up!";
    default: return "Game over";
  }
}

}  // namespace

void PlayAgain::Wire(const ::MatchScene& scene, GameMode matchMode, engine::SceneObject& canvas, UiKit& kit) {
  match = &scene;
  mode = matchMode;
  engine::Scene& objects = canvas.GetScene();
  engine::SceneObject& root = objects.CreateObject("PlayAgain", &canvas);
  Stretch(root);
  root.Add<engine::Image>().SetColor({0.05f, 0.05f, 0.10f, 0.55f});
  root.Add<engine::Button>().OnClick().Add([this] { tapped = true; });
  engine::SceneObject& heading = objects.CreateObject("Title", &root);
  AddRect(heading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 220.0f}, {1000.0f, 140.0f});
  AddLabel(heading, "Game over", 96.0f, engine::WHITE).SetAlignment(engine::TextAlignment::Center);
  engine::Button& again = AddButton(kit, root, "Again", "Tap to play again", {0.0f, -40.0f}, {720.0f, 160.0f},
                                    {0.20f, 0.72f, 0.35f, 1.0f});
  again.OnClick().Add([this] { tapped = true; });
  overlay = &root;
  title = &heading;
  Show(false);
}

void PlayAgain::Show(bool on) {
  if (engine::SceneObject* o = overlay.Get()) o->SetOn(on);
}

void PlayAgain::Frame() {
  if (!match) return;
  switch (step) {
    case Step::Playing:
      if (match->endGame.Current() == EndGameFlow::Panel::Closed) return;
      if (engine::SceneObject* t = title.Get())
        if (auto* text = t->Find<engine::Text>()) text->SetText(EndLine(match->endGame.EndStage()));
      tapped = false;
      Show(true);
      step = Step::Ended;
      return;
    case Step::Ended:
      if (!tapped) return;
      if (match->endGame.Current() == EndGameFlow::Panel::Revive) match->endGame.DeclineRevive();
      match->endGame.GoHome();
      Show(false);
      waitFrames = LEAVE_FRAMES;
      step = Step::Leaving;
      return;
    case Step::Leaving:
      if (--waitFrames > 0) return;
      loading = match->loading.StartLoad(mode, false);
      step = Step::Loading;
      return;
    case Step::Loading:
      if (!loading.IsRunning()) step = Step::Playing;
      return;
  }
}

}  // namespace app
