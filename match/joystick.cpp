/*
 * Turns the primary pointer into a deflection of at most length 1. `Frame` sends a press to
 * `OnPointerDown`, a held one to `OnDrag` and its end to `OnPointerUp`; `dragging` ties the three
 * together, so a press that began on the interface steers nothing. `OnDrag` stores `input`, and
 * `Horizontal` and `Vertical` read it, snapped if asked.
 */
#include "match/joystick.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/visual.hpp"
#include "match/input_manager.hpp"

#include <cmath>
#include <vector>

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

double Joystick::Now() const { return GetEngine().GetClock().RealTime(); }

void Joystick::Started() {
  // The steering asks whether the finger is on the interface; the ring under the finger
  // must not answer yes.
  std::vector<engine::Visual*> visuals;
  Object().FindAllInTree<engine::Visual>(visuals, true);
  // The ring is searched separately because it need not lie under this object; a picture found
  // twice is just set twice.
  if (const engine::UiRect* ring = background.Get()) ring->Object().FindAllInTree<engine::Visual>(visuals, true);
  for (engine::Visual* visual : visuals) visual->SetTakesPresses(false);
}

void Joystick::Frame() {
  const engine::InputSystem& in = engine::InputSystem::Of(GetEngine());
  const glm::vec2 at = in.PrimaryPosition();
  if (in.PrimaryDown()) {
    if (InputManager::IsNotPointerOverUIObject()) OnPointerDown(at);
  } else if (in.PrimaryHeld() && dragging) {
    OnDrag(at);
  }
  // Only a press the joystick took is released here: a tap on a button is not the first
  // of two quick touches.
  if (in.PrimaryUp() && dragging) OnPointerUp(at);
}

void Joystick::Disabled() {
  if (dragging) LetGo();
}

void Joystick::LetGo() {
  input = glm::vec2(0.0f);
  if (engine::UiRect* knob = handle.Get()) knob->SetAnchoredPosition(glm::vec2(0.0f));
  dragging = false;
}

void Joystick::OnPointerDown(glm::vec2 screen) {
  // With a release at 10.0 s, a press at 10.9 s is quick and one at 11.0 s is not. Calling an
  // empty `std::function` would throw, hence the second test.
  if (Now() - lastTimePointerUp < QUICK_TAP_DELAY_TIME && onQuickTap) onQuickTap();
  dragging = true;
  OnDrag(screen);
}

void Joystick::OnDrag(glm::vec2 screen) {
  engine::UiRect* ring = background.Get();
  if (!ring) return;
  const engine::Canvas* canvas = ring->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const glm::vec2 centre = ring->LocalToScreen(glm::vec2(0.0f));
  const glm::vec2 radius = ring->Size() * 0.5f;
  // A ring without size would make the division below yield infinities or NaN.
  if (radius.x <= 0.0f || radius.y <= 0.0f || scale <= 0.0f) {
    input = glm::vec2(0.0f);
    return;
  }
  // The ring's size is in canvas units and the finger in pixels, so the radius is scaled: radius
  // 100 at scale 2 is 200 pixels, and a finger 100 pixels right of the centre gives x = 0.5.
  input = (screen - centre) / (radius * scale);
  // Dropping the unused axis before measuring keeps it out of the dead zone test and the clamp to
  // length 1.
  FormatInput();
  const float magnitude = glm::length(input);
  if (magnitude <= deadZone)
    input = glm::vec2(0.0f);
  else if (magnitude > 1.0f)
    input /= magnitude;
  if (engine::UiRect* knob = handle.Get()) knob->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::OnPointerUp(glm::vec2 screen) {
  lastTimePointerUp = Now();
  lastPosPointerUp = screen;
  if (const engine::UiRect* ring = background.Get()) lastBackgroundPositionPointerUp = ring->AnchoredPosition();
  LetGo();
}

void Joystick::FormatInput() {
  if (axisOptions == AxisOptions::Horizontal)
    input.y = 0.0f;
  else if (axisOptions == AxisOptions::Vertical)
    input.x = 0.0f;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  // Past this test `input` has a non-zero part, which `normalize` below needs.
  if (value == 0.0f) return 0.0f;
  const float sign = value > 0.0f ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  // Angle from straight up: near the vertical a horizontal snap gives 0, near the
  // horizontal a vertical snap does; the diagonals keep both.
  const glm::vec2 dir = glm::normalize(input);
  // For input (0.3, 0.9) the angle is about 18 degrees, so x snaps to 0 and y to 1; (0.6, 0.6) is
  // at 45 degrees and gives (1, 1).
  const float angle = glm::degrees(std::acos(glm::clamp(dir.y, -1.0f, 1.0f)));
  if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
  return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}
