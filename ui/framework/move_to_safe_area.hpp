#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <vector>

namespace engine {
class UiRect;
}

/// On the main canvas: moves the canvas's headers below a screen notch. When the canvas
/// is created it measures the notch as `top`, in canvas reference units, from the
/// screen's safe area (with a small allowance of a 180th of the canvas height); when
/// the notch is deeper than 10 units it moves every header of `needInSafeZone`. On wide
/// screens (tablets, aspect above 0.625) it makes the canvas fit its height.
///
/// Put it on the canvas's object in a template build, so that `needInSafeZone` is filled
/// before the canvas is created. `Move` places any other header (popups made from
/// templates) with the same `top`.
class MoveToSafeArea final : public engine::Component {
 public:
  /// Notches shallower than this (canvas units) leave the canvas's headers where they are.
  static constexpr float MIN_TOP = 10.0f;
  /// Width over height above which the canvas fits its height.
  static constexpr float WIDE_ASPECT = 0.625f;

  /// The headers of the canvas.
  std::vector<engine::Ref<engine::UiRect>> needInSafeZone;

  /// The notch inset in canvas reference units (negative without a notch).
  float Top() const { return top; }
  /// Sets the header's Y, from its anchors, to −`Top()`, keeping its X and its depth,
  /// whatever `Top()` is.
  void Move(engine::UiRect& rect) const;

 protected:
  void Created() override;

 private:
  float top = 0.0f;
};
