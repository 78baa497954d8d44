/*
 * Waits for the first press, then destroys its own object and has the display schedule the next
 * hint.
 */
#include "ui/hud/how_to_move_tutorial.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "ui/hud/in_game_ui.hpp"

void HowToMoveTutorial::Frame() {
  if (done || !engine::InputSystem::Of(GetEngine()).PrimaryDown()) return;
  // Latched so a further `Frame` call cannot ask for the hint again.
  done = true;
  GetEngine().GetScene().Destroy(Object());
  if (InGameUI* ui = InGameUI::I()) ui->ShowHowToSpeedUp(SPEED_UP_HINT_DELAY);
}
