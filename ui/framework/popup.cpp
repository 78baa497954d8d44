/*
 * Drives a popup through opening and closing. Show and Close flip isOpen first, stop whatever is
 * playing, then start a background fade and the variant's root animation. WhenRootDone runs the
 * matching completion step when the root animation ends, or immediately if there is none. The fade
 * is never waited for.
 */
#include "ui/framework/popup.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_tweens.hpp"

#include <cmath>

using engine::Ease;
using engine::TweenClock;

engine::TweenSystem& Popup::Tweens() const { return engine::TweenSystem::Of(GetEngine()); }

float Popup::ScreenWidthInRootUnits() const {
  const float pixels = static_cast<float>(engine::Screen::Of(GetEngine()).Width());
  engine::SceneObject* content = root.Get();
  engine::Transform* parent = content ? content->GetTransform().Parent() : nullptr;
  const float scale = parent ? std::abs(parent->WorldScale().x) : 1.0f;
  // A 1080-pixel screen under a parent scaled 0.5 gives 2160 units. A scale near zero falls back
  // to pixels, avoiding a division by zero.
  return scale > 1e-6f ? pixels / scale : pixels;
}

engine::Tween Popup::SlideRoot(std::optional<float> from, float to, Ease ease) {
  // Needs a live root; Show and Close check it before asking the variant for an animation.
  engine::SceneObject& content = *root;
  engine::Tween slide = Tweens().MoveAxisTo(content, engine::Axis::X, to, ANIM_TIME, engine::Space::Local);
  if (from) {
    glm::vec3 at = content.GetTransform().LocalPosition();
    at.x = *from;
    // Placed now as well as in the tween, so the root is not seen at its old position before the
    // first tween step.
    content.GetTransform().SetLocalPosition(at);
    slide.From(*from);
  }
  return slide.Eased(ease).RunOn(TweenClock::Real);
}

void Popup::Init() {
  // Once a root is known, later calls return here, so bgStartAlpha is not overwritten with an
  // opacity left by a fade.
  if (root) return;
  if (Object().ChildCount() > 0) root = Object().Child(0);
  background = Object().Find<engine::Image>();
  if (engine::Image* image = background.Get()) bgStartAlpha = image->Opacity();
}

void Popup::Show() {
  if (isOpen) return;
  isOpen = true;
  Init();
  // A hide still playing would otherwise finish later and hide the popup just opened.
  StopAnimations();
  if (engine::Image* image = background.Get()) {
    image->SetEnabled(true);
    image->SetOpacity(0.0f);
    backgroundAnim = engine::FadeTo(*image, bgStartAlpha, ANIM_TIME).From(0.0f).Eased(Ease::OutCubic).RunOn(TweenClock::Real);
  }
  if (engine::SceneObject* content = root.Get()) content->SetOn(true);
  WhenRootDone(root ? RootDoShow() : engine::Tween{}, &Popup::OnShowAnimComplete);
}

void Popup::Close(bool withAnim) {
  if (!isOpen) return;
  isOpen = false;
  StopAnimations();
  if (!withAnim) {
    // This may destroy the popup's object, so nothing follows it but the return.
    OnCloseAnimComplete();
    return;
  }
  if (engine::Image* image = background.Get())
    backgroundAnim = engine::FadeTo(*image, 0.0f, ANIM_TIME).Eased(Ease::InCubic).RunOn(TweenClock::Real);
  WhenRootDone(root ? RootDoHide() : engine::Tween{}, &Popup::OnCloseAnimComplete);
}

void Popup::OnCloseAnimComplete() {
  if (!reuse) {
    GetScene().Destroy(Object());
    return;
  }
  if (engine::Image* image = background.Get()) image->SetEnabled(false);
  if (engine::SceneObject* content = root.Get()) content->SetOn(false);
}

void Popup::StopAnimations() {
  // Stopped where they stand, without completing, so the completion step of the interrupted
  // animation does not run.
  backgroundAnim.Kill(false);
  rootAnim.Kill(false);
}

void Popup::WhenRootDone(engine::Tween tween, void (Popup::*then)()) {
  rootAnim = tween;
  if (!tween.IsActive()) {
    // No root or nothing to animate: the animation is over before it began.
    (this->*then)();
    return;
  }
  // One slot is enough, because Show and Close stop the previous animation before storing the next
  // step.
  afterRootAnim = then;
  const engine::Ref<Popup> self(this);
  tween.WhenDone([self] {
    Popup* popup = self.Get();
    if (!popup) return;
    if (void (Popup::*after)() = popup->afterRootAnim) (popup->*after)();
  });
}
