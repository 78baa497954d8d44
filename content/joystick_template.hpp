#pragma once

#include "engine/core/object_template.hpp"
#include "match/floating_joystick.hpp"

/// The match's floating joystick, to be created under the in-match canvas.
class JoystickTemplate {
 public:
  /// Ring diameter and knob diameter in canvas units.
  static constexpr float RING_SIZE = 360.0f;
  static constexpr float KNOB_SIZE = 160.0f;

  /// The root stretches over its parent; "Background" (the ring, anchored at the
  /// bottom-left corner, so its anchored position is in canvas units from there) holds
  /// "Handle" (the knob, at the ring's centre). Neither picture takes presses.
  static engine::Template<FloatingJoystick> Floating();
};
