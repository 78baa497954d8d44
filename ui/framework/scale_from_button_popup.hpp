#pragma once

#include "engine/ui/button.hpp"
#include "ui/framework/popup.hpp"

#include <glm/glm.hpp>

#include <optional>


/// A popup that grows out of the button that opened it and shrinks back into it: on
/// show the root flies from the button to `startPos` while it scales from 0.2 to 1
/// (ease out-quad, `ANIM_TIME`); on hide it flies back to the button in 0.25 s while it
/// scales to 0 in `ANIM_TIME` (ease in-quad), and then the button gives a short shake.
/// Without a button (or once it is gone) only the scale plays, at `startPos`.
class ScaleFromButtonPopup : public Popup {
 public:
  static constexpr float SHOW_SCALE = 0.2f;
  static constexpr float HIDE_MOVE_TIME = 0.25f;
  /// The button's shake after the close: seconds, strength (degrees per axis), vibrato, randomness.
  static constexpr float SHAKE_TIME = 0.2f;
  static constexpr glm::vec3 SHAKE_STRENGTH{0.0f, 0.0f, 30.0f};
  static constexpr int SHAKE_VIBRATO = 10;
  static constexpr float SHAKE_RANDOMNESS = 90.0f;

  /// The button the popup grows from (set by `PopupManager::ShowBP`).
  engine::Ref<engine::Button> startButton;
  /// The root's world position (screen pixels) at its first show; kept for later shows.
  std::optional<glm::vec3> startPos;

  void SetButton(engine::Button& button) { startButton = button; }

 protected:
  engine::Tween RootDoShow() override;
  engine::Tween RootDoHide() override;
  /// The base's, then the button's shake on the real clock.
  void OnCloseAnimComplete() override;

 private:
  engine::Tween moveAnim;
};
