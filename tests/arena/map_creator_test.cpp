/*
 * Tests how a MapCreator picks an arena from mode and match number, how a new arena takes the
 * place of the last, and how the shuffle of free cells repeats for one seed and match. The creator
 * works on small hand-made templates, so sizes and blocked cells are known. Two further tests
 * check the layer rule of Wall and the turning axis of SelfRotate.
 */
#include "arena/map_creator.hpp"
#include "arena/self_rotate.hpp"
#include "arena/wall.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lambda copies its captures, so the template can still be built after Arena has returned. It
// fills in the fields without checking them; a bad blocked cell comes to light when the creator
// builds the arena.
engine::Template<Map> Arena(const std::string& name, glm::ivec2 halfSize, std::vector<glm::ivec2> blocked = {}) {
  return engine::Template<Map>(name, [=](engine::SceneObject& root) -> Map& {
    Map& map = root.Add<Map>();
    map.halfSize = halfSize;
    map.arrBlockMovePos = blocked;
    return map;
  });
}

class MapCreatorTest : public test::EngineFixture {
 protected:
  MapCreator& MakeCreator() {
    MapCreator& creator = Scene().CreateObject("MapCreator").Add<MapCreator>();
    creator.huntingMaps = {Arena("HuntA", {6, 6}), Arena("HuntB", {5, 7})};
    creator.endlessMaps = {Arena("Endless", {7, 7})};
    return creator;
  }
  // Puts up a new creator on every call, so equal orders cannot come from state kept in one
  // creator; they must follow from seed, mode and match number.
  std::vector<glm::ivec2> Order(GameMode mode, std::int64_t matchNumber) {
    return MakeCreator().Create(mode, matchNumber).RandomPositions();
  }
};

TEST_F(MapCreatorTest, ArenasRotateByMatchNumberAndReplaceTheLastOne) {
  MapCreator& creator = MakeCreator();
  // Two hunting arenas take turns: match 4 gives the first (4 mod 2 = 0), match 5 the second (5
  // mod 2 = 1). Event draws from the same list.
  Map& first = creator.Create(GameMode::Hunting, 4);
  EXPECT_EQ(first.Object().Name(), "HuntA");
  EXPECT_EQ(first.Object().Parent(), &creator.Object());
  Map& second = creator.Create(GameMode::Event, 5);
  EXPECT_EQ(second.Object().Name(), "HuntB");
  EXPECT_TRUE(first.Object().IsDestroying());
  EXPECT_EQ(creator.Current(), &second);
  EXPECT_EQ(creator.Create(GameMode::Survival, 5).Object().Name(), "Endless");
}

TEST_F(MapCreatorTest, SameSeedAndMatchReplaysAndAnotherMatchDiffers) {
  definition.seed = 2024;
  Restart();
  const auto replayed = Order(GameMode::Survival, 3);
  EXPECT_EQ(Order(GameMode::Survival, 3), replayed);
  EXPECT_NE(Order(GameMode::Survival, 4), replayed);
  // The engine's other draws in between do not move the map's shuffle.
  for (int i = 0; i < 10; ++i) (void)Engine().GameRandom().Value();
  EXPECT_EQ(Order(GameMode::Survival, 3), replayed);

  definition.seed = 2025;
  Restart();
  EXPECT_NE(Order(GameMode::Survival, 3), replayed);
}

TEST_F(MapCreatorTest, AMissingOrBrokenArenaLeavesNoMapCurrent) {
  MapCreator& creator = MakeCreator();
  // A good arena comes first, so the null Current() below shows that a failed Create also lets go
  // of the map it had.
  creator.Create(GameMode::Hunting, 0);
  creator.huntingMaps = {Arena("Broken", {2, 2}, {{5, 5}})};
  EXPECT_THROW(creator.Create(GameMode::Hunting, 0), std::invalid_argument);
  EXPECT_EQ(creator.Current(), nullptr);
  creator.endlessMaps.clear();
  try {
    creator.Create(GameMode::Survival, 0);
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("Survival"), std::string::npos);
  }
}

TEST_F(MapCreatorTest, WallOnAnotherLayerIsReportedAndMoved) {
  engine::LogCapture log;
  engine::SceneObject& pillar = Scene().CreateObject("Pillar");
  // The layer has to be set before Wall is added, because the check runs inside Add: the error is
  // expected with no frame run in between.
  pillar.SetLayer(3);
  pillar.Add<Wall>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Incorrect wall layer Pillar = 3"));
  EXPECT_EQ(pillar.Layer(), Wall::LAYER_MASK_INDEX);

  log.Clear();
  engine::SceneObject& wall = Scene().CreateObject("Wall");
  wall.SetLayer(7);
  wall.Add<Wall>();
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MapCreatorTest, SpinnerTurnsAboutItsOwnAxesOnGameTime) {
  engine::SceneObject& spinner = Scene().CreateObject("Spinner");
  spinner.GetTransform().SetLocalAngles({90, 0, 0});  // tipped over: its own y is the world's -z
  spinner.Add<SelfRotate>();
  RunSeconds(1.0);
  // Tipped by 90 degrees, forward is vertical, and a turn about the world's y would leave its x at
  // 0. About its own y, 30 degrees gives sin 30 = 0.5; abs leaves the direction of the turn open.
  const glm::vec3 forward = spinner.GetTransform().Forward();
  // 30 degrees about its own up turns its forward within its own tipped plane.
  EXPECT_NEAR(std::abs(forward.x), std::sin(glm::radians(30.0f)), 0.05f);
}

}  // namespace
