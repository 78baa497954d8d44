#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <limits>

namespace engine {
class UiRect;
}

/// Which axes of a joystick count.
enum class AxisOptions { Both, Horizontal, Vertical };

/// An on-screen joystick on a canvas: a ring (`background`) with a knob (`handle`) as its
/// child. A press that begins on the joystick's side of the screen (not on the interface)
/// takes the primary pointer; while it is held the knob follows the finger within the
/// ring and `Direction` reads the deflection. A press less than `QUICK_TAP_DELAY_TIME`
/// seconds (real clock) after the last release calls `onQuickTap`.
///
/// Screen positions are pixels, origin bottom-left, y up: pushing up gives +y. Its
/// pictures never take presses themselves, so a shown ring does not count as interface
/// under the finger. The rectangles are the joystick's own objects; it holds `Ref`s.
class Joystick : public engine::Component {
 public:
  /// Seconds from a release to the next press for the press to count as a quick tap.
  static constexpr double QUICK_TAP_DELAY_TIME = 1.0;

  /// Knob travel as a fraction of the ring's radius.
  float handleRange = 1.0f;
  /// Deflections at or below it (as a fraction of the radius) count as none.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  /// Snap each axis to -1, 0 or 1 (eight directions with both).
  bool snapX = false;
  bool snapY = false;
  /// The ring and the knob; the knob hangs from the ring's centre.
  engine::Ref<engine::UiRect> background;
  engine::Ref<engine::UiRect> handle;
  /// Called on a quick second press, before the press is dragged.
  std::function<void()> onQuickTap;

  /// The deflection, each axis in [-1, 1] (after the axis options and the dead zone).
  glm::vec2 Input() const { return input; }
  float Horizontal() const;
  float Vertical() const;
  /// The direction read by the steering: (`Horizontal`, `Vertical`), snapped when asked.
  glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
  /// A press that began on the joystick is held.
  bool Dragging() const { return dragging; }
  /// Real-clock time of the last release; minus infinity before the first one.
  double LastTimePointerUp() const { return lastTimePointerUp; }
  glm::vec2 LastPosPointerUp() const { return lastPosPointerUp; }

 protected:
  void Started() override;
  void Frame() override;
  /// Switched off mid-press (the display hidden): lets go without counting a release,
  /// so no stale deflection steers when it comes back.
  void Disabled() override;
  virtual void LetGo();

  /// A press at a screen point that is not on the interface.
  virtual void OnPointerDown(glm::vec2 screen);
  void OnDrag(glm::vec2 screen);
  /// The release of a press the joystick took.
  virtual void OnPointerUp(glm::vec2 screen);
  double Now() const;

  glm::vec2 input{0.0f};
  bool dragging = false;
  // Minus infinity until the first release: a first press is never a quick second one.
  double lastTimePointerUp = -std::numeric_limits<double>::infinity();
  glm::vec2 lastPosPointerUp{0.0f};
  /// The ring's anchored position at the last release (canvas units).
  glm::vec2 lastBackgroundPositionPointerUp{0.0f};

 private:
  void FormatInput();
  float SnapFloat(float value, AxisOptions snapAxis) const;
};
