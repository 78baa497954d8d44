/*
 * Tests the cell arithmetic of Grid and the way a Map hands out positions. Init turns half size
 * and blocked cells into a shuffled list of free cells, which TakeRandomPos walks with a cursor,
 * asking a rule about each candidate. The tests pin down the wrap-around, the failure when no cell
 * passes, the refusal of bad arena data and the distances that the placement rules keep.
 */
#include "arena/grid.hpp"
#include "arena/map.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>;

class MapTest : public test::EngineFixture {
 protected:
  // Returns the map before Init, since the fields must be filled in first; the tests call Init
  // themselves, and one of them expects it to throw.
  Map& MakeMap(glm::ivec2 halfSize, std::vector<glm::ivec2> blocked = {}, const std::string& name = "TestArena") {
    Map& map = Scene().CreateObject(name).Add<Map>();
    map.halfSize = halfSize;
    map.arrBlockMovePos = std::move(blocked);
    return map;
  }
  // Turns a world position back into its cell, as a pair because std::set needs an ordering that
  // glm::ivec2 does not offer.
  static std::pair<int, int> Key(glm::vec3 p) {
    const glm::ivec2 cell = Grid::RealToGridPos(p);
    return {cell.x, cell.y};
  }
};

TEST(Grid, RealToGridPosRoundsHalvesToEven) {
  struct Case {
    glm::vec3 real;
    glm::ivec2 cell;
  };
  // A half goes to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, -3.5 gives -4. The
  // cell's y comes from the world's z, and the height (7 in the third case) plays no part.
  const Case cases[] = {
      {{0.5f, 0, -1.5f}, {0, -2}}, {{1.5f, 0, 2.49f}, {2, 2}}, {{2.5f, 7, 3.5f}, {2, 4}},
      {{-2.5f, 0, -3.5f}, {-2, -4}}, {{-0.5f, 0, 0.49f}, {0, 0}}, {{-0.51f, 0, 2.51f}, {-1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Grid::RealToGridPos(c.real), c.cell) << c.real.x << ", " << c.real.z;
    EXPECT_EQ(Grid::RealToGridPos(Grid::GridToRealPos(c.cell)), c.cell);
  }
}

TEST_F(MapTest, CellsRunAcrossTheHalfSizeAndBlockedOnesCannotBeEntered) {
  Map& map = MakeMap({2, 1}, {{1, 0}}).Init();
  // Cells run from -half to +half with 0 included, so half size 2 gives 2 * 2 + 1 = 5 and 1 gives
  // 3. Of these 15 cells the blocked one is left out of RandomPositions, hence 14 below.
  EXPECT_EQ(map.Width(), 5);
  EXPECT_EQ(map.Height(), 3);
  EXPECT_TRUE(map.InRange(-2, 1));
  EXPECT_FALSE(map.InRange(3, 0));
  EXPECT_FALSE(map.InRange(glm::ivec2{0, -2}));
  EXPECT_TRUE(map.CanMove({-2, -1}));
  EXPECT_FALSE(map.CanMove({1, 0}));
  EXPECT_FALSE(map.CanMove({3, 0}));
  EXPECT_EQ(map.RandomPositions().size(), 14u);
}

TEST_F(MapTest, HandsOutEveryFreeCellOncePerPassThenRepeats) {
  Map& map = MakeMap({2, 1}).Init();
  auto any = [](glm::vec2) { return true; };
  std::vector<std::pair<int, int>> firstPass;
  for (int i = 0; i < 15; ++i) firstPass.push_back(Key(map.TakeRandomPos(any)));
  EXPECT_EQ(Cells(firstPass.begin(), firstPass.end()).size(), 15u);  // every cell, each once
  // The second pass comes in the same order as the first: the cursor wraps to the start and the
  // list is not shuffled again.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Key(map.TakeRandomPos(any)), firstPass[static_cast<std::size_t>(i)]);
}

TEST_F(MapTest, FailsWithNoFreePositionAfterOneFullPass) {
  Map& map = MakeMap({2, 1}, {{0, 0}}).Init();
  auto any = [](glm::vec2) { return true; };
  (void)map.TakeRandomPos(any);
  (void)map.TakeRandomPos(any);
  // Two cells are already taken, so the search below starts in the middle of the list and has to
  // wrap to reach all 14 free cells.
  const int cursor = map.RandomIndex();
  Cells asked;
  int calls = 0;
  try {
    (void)map.TakeRandomPos([&](glm::vec2 p) {
      ++calls;
      asked.emplace(static_cast<int>(p.x), static_cast<int>(p.y));
      return false;
    });
    ADD_FAILURE() << "a rule that refuses everything must fail";
  } catch (const NoFreePositionError& error) {
    EXPECT_STREQ(error.what(), "NoFreePosition");
  }
  EXPECT_EQ(calls, 14);
  EXPECT_EQ(asked.size(), 14u);
  // A failed search puts the cursor back, so it does not shift which cells later calls receive.
  EXPECT_EQ(map.RandomIndex(), cursor);

  // Half size 0 leaves the single cell (0, 0), and that one is blocked. With an empty list the
  // call must throw at once, even though the rule accepts anything.
  Map& closed = MakeMap({0, 0}, {{0, 0}}, "Closed").Init();
  EXPECT_THROW((void)closed.TakeRandomPos(any), NoFreePositionError);

  // One placement that finds no cell is skipped with a warning; the match goes on.
  engine::Log::SetEnabled(true);
  engine::LogCapture log;
  EXPECT_EQ(closed.TryTakeRandomPosForItem(), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NoFreePosition: no free cell for an item in arena 'Closed'"));
  EXPECT_TRUE(MakeMap({6, 6}, {}, "Open").Init().TryTakeRandomPosForItem().has_value());
}

TEST_F(MapTest, BadBlockedCellsAreRefusedNamingTheArena) {
  struct Case {
    glm::ivec2 halfSize;
    std::vector<glm::ivec2> blocked;
    std::string fragment;
  };
  // Half size (2, 1) allows x from -2 to 2 and y from -1 to 1, so (3, 0) and (0, -2) are each one
  // step outside. The repeated (1, 1) has another cell in between, so comparing neighbours in the
  // list would miss it.
  const Case cases[] = {
      {{2, 1}, {{3, 0}}, "blocked cell (3, 0) lies outside"},
      {{2, 1}, {{0, -2}}, "blocked cell (0, -2) lies outside"},
      {{2, 1}, {{1, 1}, {0, 0}, {1, 1}}, "blocked cell (1, 1) is listed twice"},
      {{-1, 1}, {}, "half size (-1, 1) is negative"},
  };
  for (const Case& c : cases) {
    Map& map = MakeMap(c.halfSize, c.blocked, "Quarry");
    try {
      map.Init();
      ADD_FAILURE() << "accepted " << c.fragment;
    } catch (const std::invalid_argument& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("arena 'Quarry'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
  }
}

TEST_F(MapTest, StartCubesKeepTheirRingsAroundTheOrigin) {
  Map& map = MakeMap({8, 8}).Init();
  const int cursor = map.RandomIndex();
  const StartCubePositions two = map.GetStartGameCubePos(2);
  EXPECT_TRUE(two.far.empty());
  // Only an upper bound: the near ring may yield fewer cubes than were asked for.
  EXPECT_LE(two.near.size(), 2u);

  const StartCubePositions ten = map.GetStartGameCubePos(10);
  EXPECT_EQ(ten.far.size(), 7u);
  EXPECT_EQ(ten.near.size(), 3u);
  // Each axis may shift by CUBE_RAND_RANGE, so a cube can end up as much as sqrt(2) times that
  // from its cell, along the diagonal. The ring limits of 2 and 3 are loosened by this much.
  const float jitter = Map::CUBE_RAND_RANGE * std::sqrt(2.0f);
  for (const glm::vec3& p : ten.far) EXPECT_GE(std::hypot(p.x, p.z), 3.0f - jitter);
  for (const glm::vec3& p : ten.near) {
    EXPECT_GE(std::hypot(p.x, p.z), 2.0f - jitter);
    EXPECT_LT(std::hypot(p.x, p.z), 3.0f + jitter);
  }
  // Start cubes are placed without using up cells of the shuffled list.
  EXPECT_EQ(map.RandomIndex(), cursor);
}

TEST_F(MapTest, PlacementRulesKeepClearOfThePlayerOpponentsAndItems) {
  Map& map = MakeMap({20, 20}).Init();
  EXPECT_TRUE(map.CheckRangeForTrain({0, -10}));  // no train: the box stands at the origin
  EXPECT_FALSE(map.CheckRangeForTrain({0, 10}));

  glm::vec2 player{3, 4};
  std::vector<glm::vec2> opponents, items;
  // The callbacks capture by reference, so moving opponents or items below takes effect without
  // setting them again. They append to the list they are given and do not clear it.
  map.surroundings.MyTrainXZ = [&] { return std::optional<glm::vec2>(player); };
  map.surroundings.OpponentTrainsXZ = [&](std::vector<glm::vec2>& out) { out.insert(out.end(), opponents.begin(), opponents.end()); };
  map.surroundings.ItemsXZ = [&](std::vector<glm::vec2>& out) { out.insert(out.end(), items.begin(), items.end()); };
  EXPECT_EQ(map.GetMyTrainXZPos(), player);

  // The player's view box runs along the world's +z, whatever the train faces.
  EXPECT_FALSE(map.CheckRangeForTrain({3, 14}));
  EXPECT_TRUE(map.CheckRangeForTrain({3, -6}));
  EXPECT_TRUE(map.CheckRangeForTrain({9, 4}));
  // This opponent is about 0.7 from (3, -6), the point accepted just before, so only the opponent
  // can be the reason for the refusal. The item below does the same from a distance of 1.
  opponents = {{3.5f, -6.5f}};
  EXPECT_FALSE(map.CheckRangeForTrain({3, -6}));
  opponents.clear();
  items = {{4.0f, -6.0f}};
  EXPECT_FALSE(map.CheckRangeForTrain({3, -6}));

  EXPECT_FALSE(map.CheckRangeForCube({6, 4}));  // exactly 3 away is still too near
  // One step aside makes the distance sqrt(9 + 1), about 3.16, which is just enough.
  EXPECT_TRUE(map.CheckRangeForCube({6, 5}));
  EXPECT_FALSE(map.CheckRangeForItem({5, 5}));   // within 3 of the player
  EXPECT_FALSE(map.CheckRangeForItem({5, -4}));  // within 3 of the item
  EXPECT_TRUE(map.CheckRangeForItem({9, 9}));

  const glm::vec3 cube = map.TakeRandomPosForCube();
  // The rule refuses a squared distance of 9 or less; comparing with 8 leaves some slack.
  EXPECT_GT(std::pow(cube.x - player.x, 2.0f) + std::pow(cube.z - player.y, 2.0f), 8.0f);
}

TEST_F(MapTest, RandPosDrawsItsPositionsAroundTheCellAsTaken) {
  Map& map = MakeMap({4, 4}).Init();
  RandPosSequence around = map.GetRandPos({2, -1}, 3);
  glm::vec3 p;
  int taken = 0;
  // Next writes p and returns true until the three positions are used up; after that it returns
  // false, and p must not be read as a new position.
  while (around.Next(p)) {
    ++taken;
    EXPECT_LE(std::abs(p.x - 2.0f), 0.4f);
    EXPECT_LE(std::abs(p.z + 1.0f), 0.4f);
  }
  EXPECT_EQ(taken, 3);
  EXPECT_FALSE(around.Next(p));
}

}  // namespace
