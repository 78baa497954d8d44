/*
 * Shows a one-button panel when a new cube level is offered and stops the game's time until the
 * button is pressed. Wire builds the hidden panel and hooks the game manager, Frame turns a stored
 * offer into a call of Show, and Answer undoes what Show did.
 */
#include "app/milestone_button.hpp"

#include "match/cube.hpp"
#include "content/ui_kit.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "match/game_manager.hpp"

namespace app {

void MilestoneButton::Wire(GameManager& game, engine::SceneObject& canvas, UiKit& kit) {
  engine::Scene& objects = canvas.GetScene();
  engine::SceneObject& root = objects.CreateObject("MilestoneOffer", &canvas);
  Stretch(root);
  root.Add<engine::Image>().SetColor({0.05f, 0.05f, 0.10f, 0.45f});
  engine::SceneObject& heading = objects.CreateObject("MilestoneLine", &root);
  AddRect(heading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {1000.0f, 120.0f});
  AddLabel(heading, "", 80.0f, engine::WHITE).SetAlignment(engine::TextAlignment::Center);
  AddButton(kit, root, "KeepGoing", "Keep going", {0.0f, -40.0f}, {600.0f, 160.0f}, {0.98f, 0.62f, 0.10f, 1.0f})
      .OnClick()
      .Add([this] { Answer(); });
  panel = &root;
  line = &heading;
  root.SetOn(false);
  // Only notes the level, so a second offer before the next Frame replaces the first. The callback
  // holds `this`, so this object must outlive its use.
  game.milestoneOffer = [this](int, int level) { offered = level; };
}

void MilestoneButton::Frame() {
  // Negative means no offer; level 0 is a valid one.
  if (offered < 0) return;
  Show(offered);
  offered = -1;
}

void MilestoneButton::Show(int level) {
  engine::SceneObject* shown = panel.Get();
  // Without the `open` check a second Show would save the stopped scale of 0, and Answer would
  // then restore 0 and leave the game frozen.
  if (!shown || open) return;
  if (engine::SceneObject* l = line.Get())
    if (auto* text = l->Find<engine::Text>()) text->SetText("New cube: " + Cube::GetNumber(level));
  engine::Clock& clock = GetEngine().GetClock();
  savedTimeScale = clock.TimeScale();
  clock.SetTimeScale(0.0f);
  shown->SetOn(true);
  open = true;
}

void MilestoneButton::Answer() {
  if (!open) return;
  open = false;
  GetEngine().GetClock().SetTimeScale(savedTimeScale);
  if (engine::SceneObject* shown = panel.Get()) shown->SetOn(false);
}

}  // namespace app
