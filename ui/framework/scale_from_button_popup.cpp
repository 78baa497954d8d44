/*
 * Moves and scales the popup's root with two tweens side by side: the move is kept in moveAnim,
 * the scale is returned to the caller. Show records startPos, which later shows fly to, and both
 * show and hide kill the previous move before starting their own, so that two moves never pull at
 * the root together.
 */
#include "ui/framework/scale_from_button_popup.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "profile/accessibility_settings.hpp"
#include "engine/ui/button.hpp"

using engine::Ease;
using engine::TweenClock;

engine::Tween ScaleFromButtonPopup::RootDoShow() {
  engine::SceneObject& content = *root;
  engine::Transform& place = content.GetTransform();
  // Taken only while empty: a hide leaves the root at the button, and reading the position again
  // would make that the target.
  if (!startPos) startPos = place.Position();
  moveAnim.Kill(false);
  if (engine::Button* button = startButton.Get()) {
    const glm::vec3 from = button->GetTransform().Position();
    place.SetPosition(from);
    moveAnim = Tweens().MoveTo(content, *startPos, ANIM_TIME).From(from).Eased(Ease::OutQuad).RunOn(TweenClock::Real);
  } else {
    place.SetPosition(*startPos);
  }
  place.SetLocalScale(glm::vec3(SHOW_SCALE));
  return Tweens().ScaleTo(content, 1.0f, ANIM_TIME).From(SHOW_SCALE).Eased(Ease::OutQuad).RunOn(TweenClock::Real);
}

engine::Tween ScaleFromButtonPopup::RootDoHide() {
  engine::SceneObject& content = *root;
  moveAnim.Kill(false);
  if (engine::Button* button = startButton.Get())
    moveAnim = Tweens()
                   .MoveTo(content, button->GetTransform().Position(), HIDE_MOVE_TIME)
                   .Eased(Ease::InQuad)
                   .RunOn(TweenClock::Real);
  return Tweens().ScaleTo(content, 0.0f, ANIM_TIME).Eased(Ease::InQuad).RunOn(TweenClock::Real);
}

void ScaleFromButtonPopup::OnCloseAnimComplete() {
  Popup::OnCloseAnimComplete();
  // Reduced motion drops only the shake; the base's close step has already run.
  if (AccessibilitySettings::ReducedMotion()) return;
  if (engine::Button* button = startButton.Get())
    Tweens()
        .Shake(button->Object(), SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true)
        .RunOn(TweenClock::Real);
}
