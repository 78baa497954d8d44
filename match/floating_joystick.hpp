#pragma once

#include "match/joystick.hpp"

/// The match's joystick: the ring is hidden until a finger goes down and then appears
/// under it. A press less than `REUSE_DELAY_TIME` seconds (real clock) after a release
/// whose ring stood in the middle of the screen puts the ring back where it was, so a
/// quick second touch keeps steering from the same place.
class FloatingJoystick final : public Joystick {
 public:
  static constexpr double REUSE_DELAY_TIME = 0.25;
  /// The middle of the screen as fractions of its width and height (bounds excluded).
  static constexpr float CENTRE_MIN_X = 0.3f;
  static constexpr float CENTRE_MAX_X = 0.7f;
  static constexpr float CENTRE_MIN_Y = 0.1f;
  static constexpr float CENTRE_MAX_Y = 0.8f;

 protected:
  void Started() override;
  void OnPointerDown(glm::vec2 screen) override;
  void OnPointerUp(glm::vec2 screen) override;
  void LetGo() override;

 private:
  bool InCentre(glm::vec2 screen) const;
  void ShowRing(bool on);

  // Where the ring's centre showed on the screen at the last release (pixels).
  glm::vec2 lastBackgroundScreenPointerUp{0.0f};
};
