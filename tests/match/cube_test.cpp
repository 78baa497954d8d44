/*
 * Checks the text and the scale that Cube works out from a level.
 */
#include "match/cube.hpp"

#include <gtest/gtest.h>

namespace {

// Level n shows 2^(n+1), cut to whole units: level 13 is 16384, shown as 16K, and level 49 is
// 2^50, shown as 1a.
TEST(CubeTest, ValueTexts) {
  const struct {
    int level;
    const char* text;
  } cases[] = {{0, "2"}, {10, "2048"}, {12, "8192"}, {13, "16K"}, {16, "131K"}, {19, "1M"}, {29, "1B"}, {39, "1T"},
               {49, "1a"}};
  for (const auto& c : cases) EXPECT_EQ(Cube::GetNumber(c.level), c.text) << c.level;
}

// The scale grows by 0.15 a level up to level 20, then by 0.05 until it stops at 5.5 on level 50.
TEST(CubeTest, ScalePerLevel) {
  const struct {
    int level;
    float scale;
  } cases[] = {{0, 1.0f}, {10, 2.5f}, {20, 4.0f}, {21, 4.05f}, {50, 5.5f}, {80, 5.5f}};
  for (const auto& c : cases) EXPECT_NEAR(Cube::GetScaleValue(c.level), c.scale, 1e-5f) << c.level;
}

}  // namespace
