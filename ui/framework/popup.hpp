#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"

#include <optional>

namespace engine {
class Image;
class SceneObject;
class TweenSystem;
class UiRect;
}  // namespace engine

/// The base of every popup: a full-screen dimming image on the popup's own object
/// (`background`) and the content (`root`, the object's first child), which the
/// variant animates in and out. All animations run on the real clock, so popups open
/// and close while the match is frozen (time scale 0).
///
/// A popup is closed (`IsOpen()` false, root inactive, background off) or open. `Show`
/// opens it at once and plays the show animation; `Close` closes it at once and plays
/// the hide animation, after which a reused popup is only hidden and a popup made from
/// a template (`reuse` false) is destroyed: keep no reference to those after closing.
/// A second `Show` of an open popup and a second `Close` of a closed one are ignored.
///
/// A derived popup implements `RootDoShow` / `RootDoHide` (or derives from one of the
/// four variants) and may extend `Init`, `Show`, `OnShowAnimComplete`, `Close(bool)` and
/// `OnCloseAnimComplete`, calling the base. One that overrides `Close(bool)` adds
/// `using Popup::Close;` so that `Close()` stays callable on it.
class Popup : public engine::Component {
 public:
  /// Seconds of every show and hide animation.
  static constexpr float ANIM_TIME = 0.3f;

  /// The popup's header; moved below the notch when the popup is made from a template.
  engine::Ref<engine::UiRect> needInSafeZone;
  /// The content that the variant animates; taken by `Init` (the first child) when unset.
  engine::Ref<engine::SceneObject> root;
  /// The full-screen dimming image; taken by `Init` (the image on this object) when unset.
  engine::Ref<engine::Image> background;
  /// The background's designed opacity, recorded by `Init`.
  float bgStartAlpha = 0.0f;

  bool IsOpen() const { return isOpen; }
  /// True: closing only hides the popup; false: closing destroys its object.
  bool Reuse() const { return reuse; }
  void SetReuse(bool value) { reuse = value; }

  /// Opens the popup and plays its show animation (0.3 s of real time).
  virtual void Show();
  /// Closes with the hide animation.
  void Close() { Close(true); }
  /// Closes; without animation the close completes at once.
  virtual void Close(bool withAnim);

 protected:
  /// Takes `root`, `background` and `bgStartAlpha` from the object, only while `root` is unassigned.
  virtual void Init();
  /// The root's show animation has ended. Empty here.
  virtual void OnShowAnimComplete() {}
  /// The hide has ended: destroys the popup object when it is not reused, else switches
  /// the background off and the root inactive.
  virtual void OnCloseAnimComplete();
  /// Builds and returns the root's show animation, on the real clock. Called with the
  /// root active; a stale tween means "nothing to wait for".
  virtual engine::Tween RootDoShow() = 0;
  /// Builds and returns the root's hide animation, on the real clock.
  virtual engine::Tween RootDoHide() = 0;

  engine::TweenSystem& Tweens() const;
  /// The screen's width in the root's local units (the parent's), so a root moved by it
  /// sits just beyond the screen's edge whatever the screen's size.
  float ScreenWidthInRootUnits() const;
  /// Moves the root's local X to `to` in `ANIM_TIME` of real time, from `from` when given
  /// (shown at once) or from where it is.
  engine::Tween SlideRoot(std::optional<float> from, float to, engine::Ease ease);

 private:
  void StopAnimations();
  void WhenRootDone(engine::Tween tween, void (Popup::*then)());

  bool isOpen = false;
  bool reuse = true;
  engine::Tween backgroundAnim;
  engine::Tween rootAnim;
  /// What runs when `rootAnim` completes; kept here so that its callback holds a `Ref`
  /// alone and takes no heap storage (popups open and close mid-match).
  void (Popup::*afterRootAnim)() = nullptr;
};
