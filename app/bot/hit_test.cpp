/*
 * Decides whether a button can be pressed by asking the interface what lies at its centre and
 * comparing that with the button's own picture.
 */
#include "app/bot/hit_test.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {

bool CanPress(engine::Engine& game, engine::Button& button) {
  if (!button.TakesPart() || !button.IsInteractable()) return false;
  const engine::UiRect* rect = button.Object().Find<engine::UiRect>();
  if (!rect) return false;
  engine::UiSystem& ui = engine::UiSystem::Of(game);
  // Must come before ScreenRect and TargetAt, which would otherwise work from an outdated layout.
  ui.UpdateLayout();
  return ui.TargetAt(rect->ScreenRect().Center()) == button.TargetImage();
}

}  // namespace app
