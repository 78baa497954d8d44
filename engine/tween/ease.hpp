#pragma once

namespace engine {

/// The shape of a tween's progress over its duration. "In" starts slowly, "Out" ends
/// slowly, "InOut" does both; the Back curves overshoot (Out and InOut go past the end
/// value before settling, In and InOut pull back below the start first).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
};

/// The ease used when a tween is not given one.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// How far the Back curves overshoot (about 10 % of the travel).
inline constexpr float BACK_OVERSHOOT = 1.70158f;

/// Eased progress for linear progress `t`. A pure function: `t` is clamped to [0, 1],
/// every ease maps 0 to exactly 0 and 1 to exactly 1; Back curves leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

}  // namespace engine
