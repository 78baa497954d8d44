/*
 * Checks the helpers that measure and move on the x-z plane, and the one that fits a list to the
 * number of values of an enum.
 */
#include "match/fu.hpp"
#include "profile/game_mode.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class FuTest : public test::EngineFixture {};

TEST_F(FuTest, PlaneHelpersIgnoreHeights) {
  EXPECT_EQ(Fu::GetXZ(glm::vec3(1, 5, -2)), glm::vec2(1, -2));
  EXPECT_EQ(Fu::FromXZ({3, 4}), glm::vec3(3, 0, 4));
  // The offsets 3 and 4 give 9 + 16 = 25; the height difference of 18 would add 324 if it counted.
  EXPECT_FLOAT_EQ(Fu::XZSqr(glm::vec3(0, 9, 0), glm::vec3(3, -9, 4)), 25.0f);
  EXPECT_FLOAT_EQ(Fu::XZDistance(glm::vec3(0, 9, 0), glm::vec3(3, -9, 4)), 5.0f);

  engine::SceneObject& parent = Scene().CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 2, 10});
  engine::SceneObject& mover = Scene().CreateObject("Mover", &parent);
  mover.GetTransform().SetLocalPosition({0, 1, 0});
  engine::SceneObject& target = Scene().CreateObject("Target");
  target.GetTransform().SetLocalPosition({-4, 7, 6});
  // The parent stands off the origin to tell world from local: the mover starts at world (10, 3,
  // 10), and writing -4 and 6 as local values would put it at (6, 3, 16).
  Fu::SetXZ(mover.GetTransform(), target.GetTransform());
  EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(-4, 3, 6));  // world x and z, own height kept
  EXPECT_FLOAT_EQ(Fu::XZDistance(mover.GetTransform(), target.GetTransform()), 0.0f);
}

// GameMode has three values, so a missing list becomes three zeros, a short one is filled up with
// zeros and a long one loses its tail.
TEST(Fu, InitEnumArrayFitsOneEntryPerValue) {
  EXPECT_EQ(Fu::InitEnumArray<GameMode>(std::nullopt), (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(Fu::InitEnumArray<GameMode>(std::vector<std::int32_t>{4, 5, 6}), (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(Fu::InitEnumArray<GameMode>(std::vector<std::int32_t>{4}), (std::vector<std::int32_t>{4, 0, 0}));
  EXPECT_EQ(Fu::InitEnumArray<GameMode>(std::vector<std::int32_t>{4, 5, 6, 7}), (std::vector<std::int32_t>{4, 5, 6}));
}

}  // namespace
