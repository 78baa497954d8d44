/*
 * Pins down the easing curves by sampling them: exact values at both ends, known values halfway,
 * and a bounded overshoot for the back curves.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::ApplyEase;
using engine::Ease;

struct EaseCase {
  Ease ease;
  float atHalf;  // value at t = 0.5
};

TEST(EaseTest, EndPointsAreExactAndMidpointsHaveTheirShape) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},   {Ease::InOutQuad, 0.5f},
      {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}, {Ease::InQuart, 0.0625f},
      {Ease::OutQuart, 0.9375f}, {Ease::InOutQuart, 0.5f}, {Ease::InOutBack, 0.5f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-6f);
    EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);  // progress outside [0, 1] is clamped
    EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.0f);
  }
  // These two are held only to their end points here, as the next test measures their overshoot.
  for (Ease e : {Ease::InBack, Ease::OutBack}) {
    EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
  }
}

TEST(EaseTest, BackEasesOvershootByAboutATenth) {
  struct Range {
    // The limits start far outside the curve so that the first sample replaces both.
    float low = 1e9f, high = -1e9f;
  };
  auto scan = [](Ease e) {
    Range r;
    // The 1001 samples include exactly 0 and 1, which the exact checks on `out.low` and `in.high`
    // rely on.
    for (int i = 0; i <= 1000; ++i) {
      const float v = ApplyEase(e, static_cast<float>(i) / 1000.0f);
      r.low = std::min(r.low, v);
      r.high = std::max(r.high, v);
    }
    return r;
  };
  const Range out = scan(Ease::OutBack);
  EXPECT_GT(out.high, 1.08f);
  EXPECT_LT(out.high, 1.12f);
  EXPECT_EQ(out.low, 0.0f);
  const Range in = scan(Ease::InBack);
  EXPECT_LT(in.low, -0.08f);
  EXPECT_GT(in.low, -0.12f);
  EXPECT_EQ(in.high, 1.0f);
  // InOutBack overshoots at both ends, so it must dip below 0 and rise above 1.
  const Range both = scan(Ease::InOutBack);
  EXPECT_LT(both.low, -0.04f);
  EXPECT_GT(both.high, 1.04f);
}

}  // namespace
