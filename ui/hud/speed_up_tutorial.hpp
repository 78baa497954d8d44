#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class SceneObject;
}

/// The speed-up hint: pops in, and leaves at the next touch or after 30 s on screen.
/// Sits on an object that stays on; `root` (a child) is what shows.
class SpeedUpTutorial final : public engine::Component {
 public:
  static constexpr float DISPLAY_TIME = 30.0f;
  static constexpr float ANIM_TIME = 0.3f;

  engine::Ref<engine::SceneObject> root;

  /// Pops the hint in (back easing) and starts its 30-s timer.
  void Show();
  /// Pops it out; with `forceStop` the timer is stopped first.
  void Hide(bool forceStop);
  /// The hint shows (or pops in or out).
  bool Shown() const;

 protected:
  void Frame() override;

 private:
  engine::Routine HideTimer();
  engine::RoutineHandle hideTimer;
  engine::Tween scaleTween;
  bool hiding = false;
};
