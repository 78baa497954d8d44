#pragma once

#include "engine/core/subsystem.hpp"

#include <functional>
#include <utility>

/// What the meta-game screens ask of the home screen and of the showcase train, which
/// they do not own: filled in where the scene joins them to the home screen (`ConnectMetaScreens`).
/// Each link left empty does nothing, so the screens also work alone (tests).
/// One set per running engine (`MetaLinks::Of()`). Main thread only.
class MetaLinks : public engine::Subsystem {
 public:
  /// The home screen's red dots (daily, idle, wheel) are read again.
  std::function<void()> RefreshRedDots;
  /// Shows (true) or hides (false) the home screen while a full-screen popup covers it.
  std::function<void(bool)> ShowHome;
  /// Hides the home screen's try-a-skin group.
  std::function<void()> HideTryGroup;
  /// Switches the home screen's new-skin badge.
  std::function<void(bool)> SetNewSkinBadge;
  /// The home screen shows the profile's name again.
  std::function<void()> RefreshName;
  /// Opens the mode selection.
  std::function<void()> OpenSelectMode;
  /// The showcase train wears this skin / this speed-up effect.
  std::function<void(int)> ShowcaseSkin;
  std::function<void(int)> ShowcaseFx;
  /// The showcase camera moves to the preview place (true) or back (false) in `seconds`.
  std::function<void(bool toPreview, float seconds)> MovePreviewCam;
  /// The showcase train shows its effect all the time (the effects tab), or only when it speeds up.
  std::function<void(bool)> SetAlwaysShowFx;

  /// The running engine's links, made on first use.
  static MetaLinks& Of();

  /// Calls a link when it is set: `MetaLinks::Call(&MetaLinks::ShowHome, false)`.
  template <class F, class... Args>
  static void Call(F MetaLinks::*link, Args&&... args) {
    if (const auto& fn = Of().*link) fn(std::forward<Args>(args)...);
  }
};
