/*
 * Scales the root between HIDDEN_SCALE and full size on the real clock, returning each tween to
 * the caller.
 */
#include "ui/framework/scale_popup.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"

using engine::Ease;
using engine::TweenClock;

engine::Tween ScalePopup::RootDoShow() {
  engine::SceneObject& content = *root;
  // Set before the tween is made, so the start size does not wait for its first step.
  content.GetTransform().SetLocalScale(glm::vec3(HIDDEN_SCALE));
  return Tweens().ScaleTo(content, 1.0f, ANIM_TIME).From(HIDDEN_SCALE).Eased(Ease::OutBack).RunOn(TweenClock::Real);
}

engine::Tween ScalePopup::RootDoHide() {
  return Tweens().ScaleTo(*root, HIDDEN_SCALE, ANIM_TIME).Eased(Ease::InBack).RunOn(TweenClock::Real);
}
