/*
 * Turns linear progress into eased progress with polynomial curves. Each Out curve is its In curve
 * turned around, 1 - In(1 - t), and each InOut joins a half-size In to a half-size Out at t = 0.5.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>

namespace engine {
namespace {

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float In(float t, int n) { return Power(t, n); }
float Out(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// For n = 2, t = 0.25 gives In(0.5) * 0.5 = 0.125, and t = 0.75 gives 0.5 + Out(0.5) * 0.5 =
// 0.875.
float InOut(float t, int n) { return t < 0.5f ? In(2.0f * t, n) * 0.5f : 0.5f + Out(2.0f * t - 1.0f, n) * 0.5f; }

float InBackCurve(float t) { return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT); }
float OutBackCurve(float t) { return 1.0f - InBackCurve(1.0f - t); }
float InOutBackCurve(float t) {
  return t < 0.5f ? InBackCurve(2.0f * t) * 0.5f : 0.5f + OutBackCurve(2.0f * t - 1.0f) * 0.5f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The end points are exact whatever the rounding inside the curves.
  if (t == 0.0f || t == 1.0f) return t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InBack: return InBackCurve(t);
    case Ease::OutBack: return OutBackCurve(t);
    case Ease::InOutBack: return InOutBackCurve(t);
  }
  return t;
}

}  // namespace engine
