/*
 * Moves the ring into place and shows it before the base joystick handles a press, notes where it
 * stood on release, and hides it once the stick is let go.
 */
#include "match/floating_joystick.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_rect.hpp"

void FloatingJoystick::Started() {
  Joystick::Started();
  ShowRing(false);
}

void FloatingJoystick::OnPointerDown(glm::vec2 screen) {
  if (engine::UiRect* ring = background.Get()) {
    // A release at 10.0 s and a press at 10.2 s reuse the old place; a press at 10.25 s does not.
    if (Now() - lastTimePointerUp < REUSE_DELAY_TIME && InCentre(lastBackgroundScreenPointerUp)) {
      ring->SetAnchoredPosition(lastBackgroundPositionPointerUp);
    } else {
      engine::Transform& t = ring->GetTransform();
      t.SetPosition({screen.x, screen.y, t.Position().z});
    }
  }
  ShowRing(true);
  Joystick::OnPointerDown(screen);
}

void FloatingJoystick::OnPointerUp(glm::vec2 screen) {
  if (const engine::UiRect* ring = background.Get()) lastBackgroundScreenPointerUp = ring->LocalToScreen(glm::vec2(0.0f));
  Joystick::OnPointerUp(screen);
}

void FloatingJoystick::LetGo() {
  Joystick::LetGo();
  ShowRing(false);
}

// The test is made on the screen, in pixels against the screen's size, so it holds on
// every screen whatever the canvas's scale.
bool FloatingJoystick::InCentre(glm::vec2 screen) const {
  const glm::vec2 size = engine::Screen::Of(GetEngine()).Size();
  // On a 1000 by 2000 screen, x must lie between 300 and 700 and y between 200 and 1600.
  return screen.x > CENTRE_MIN_X * size.x && screen.x < CENTRE_MAX_X * size.x && screen.y > CENTRE_MIN_Y * size.y &&
         screen.y < CENTRE_MAX_Y * size.y;
}

void FloatingJoystick::ShowRing(bool on) {
  if (engine::UiRect* ring = background.Get()) ring->Object().SetOn(on);
}
