/*
 * Checks how a train takes in a loose cube, merges equal neighbours and drops cubes that have
 * become too small. Each test builds a train with MakeTrain, changes it and compares the levels
 * from head to tail. Merges take game time, so a test that expects them has to run frames first.
 * Level changes and the milestone sweep show at once, while a killed train is looked for only
 * after another frame.
 */
#include "match_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using test::MatchFixture;

class TrainMergeTest : public MatchFixture {};

TEST_F(TrainMergeTest, ANewCubeGoesAfterTheLastCubeOfAtLeastItsLevel) {
  Train& train = MakeTrain({6, 5, 3, 2}, {0, 0, 0});
  // The new 3 passes 6, 5 and the equal 3 and stops before the 2, so it lands at index 3 and the
  // levels stay in descending order.
  Cube* added = train.AddCube(pool->SpawnCube(3, -1, false, {2, 0, 0}, {}));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(train.IndexOf(*added), 3);
  EXPECT_EQ(added->State, CubeState::Inserting);
  EXPECT_NE(dynamic_cast<BodyCube*>(added), nullptr) << "a loose cube is swapped for a body cube of the skin";
  EXPECT_EQ(added->skinId, train.SkinId);
}

// [4, 3] + 3 → [4, 3, 3] → [4, 4] → [5]: the insert takes 0.5 s / speed, each merge move
// 0.25 s, and the re-check after the first merge waits 0.25 s / speed.
TEST_F(TrainMergeTest, InsertThenTwoMergesWithTheirTiming) {
  // Seconds from AddCube. At speed 1: 0.5 + 0.25 = 0.75, then 0.25 + 0.25 more = 1.25. At speed 2
  // the insert and the wait halve but the merge moves do not: 0.25 + 0.25 = 0.50, then 0.125 +
  // 0.25 more = 0.875.
  const struct {
    float speedScale;
    double fourFour;
    double five;
  } cases[] = {{1.0f, 0.75, 1.25}, {2.0f, 0.50, 0.875}};
  float x = 0.0f;
  for (const auto& c : cases) {
    gm->SpeedScale = c.speedScale;
    Train& train = MakeTrain({4, 3}, {x, 0, 0});
    x += 10.0f;
    const double start = Clock().GameTime();
    train.AddCube(pool->SpawnCube(3, -1, false, {x, 0, 3}, {}));
    // The new cube counts in the list at once, while its insert move is still to run.
    EXPECT_EQ(Levels(train), (std::vector<int>{4, 3, 3}));
    std::optional<double> fourFour, five;
    while (Clock().GameTime() - start < 2.0) {
      RunFrames(1);
      const auto levels = Levels(train);
      if (!fourFour && levels == std::vector<int>{4, 4}) fourFour = Clock().GameTime() - start;
      if (!five && levels == std::vector<int>{5}) five = Clock().GameTime() - start;
    }
    ASSERT_TRUE(fourFour && five) << "speed " << c.speedScale;
    EXPECT_NEAR(*fourFour, c.fourFour, 0.06) << "speed " << c.speedScale;
    EXPECT_NEAR(*five, c.five, 0.08) << "speed " << c.speedScale;
    // The loop variable must stay a reference: its address minus the array's start gives the case
    // number. Each case leaves one level 5 cube, so 1 is active after the first and 2 after the
    // second.
    EXPECT_EQ(pool->ActiveCubesCount(), static_cast<int>(&c - cases) + 1) << "merged cubes go back to the pool";
  }
}

TEST_F(TrainMergeTest, OneMergeAtATimeFromTheHead) {
  Train& train = MakeTrain({5, 4, 4, 2, 2}, {0, 0, 0});
  // Built standing: the pairs merged one after another while the train was made.
  RunSeconds(2.0);
  // Taken from the head: [5, 4, 4, 2, 2] → [5, 5, 2, 2] → [6, 2, 2] → [6, 3].
  EXPECT_EQ(Levels(train), (std::vector<int>{6, 3}));
}

TEST_F(TrainMergeTest, HeadLevelChangesAndTheirLimits) {
  Train& train = MakeTrain({0}, {0, 0, 0});
  train.ChangeCubeHeadLevel(-1);
  EXPECT_EQ(train.Level(), 0);
  train.ChangeCubeHeadLevel(3);
  EXPECT_EQ(train.Level(), 3);
  EXPECT_FLOAT_EQ(train.HeadCube->GetTransform().LocalScale().z, Cube::GetScaleValue(3));
  EXPECT_FLOAT_EQ(train.eatAnimController->GetTransform().LocalScale().x, Cube::GetScaleValue(3));
  ASSERT_FALSE(ui->Leaderboard().empty());
  EXPECT_EQ(ui->Leaderboard().front().level, 3);
}

// In Survival the player's new best level 10 (6 + 2k) is a milestone: cubes below level 5
// leave the match, and trains whose head is below it die.
TEST_F(TrainMergeTest, ASurvivalMilestoneSweepsOutTheSmallCubes) {
  gm->Mode = GameMode::Survival;
  Train& mine = MakeTrain({4, 3}, {0, 0, 0}, 0.0f, 0, /*mine=*/true);
  Train& small = MakeTrain({3}, {6, 0, 0});
  Train& big = MakeTrain({7, 6, 2}, {-6, 0, 0});
  // A Ref turns false once its object is destroyed, so it can still be asked after the sweep, when
  // a plain reference would dangle.
  const engine::Ref<Train> smallRef(&small);
  const engine::Ref<Cube> cutTwo(big.Item(2));
  // 4 + 6 = 10 sets the limit to 5: the player's own 3 goes, the head 3 dies with its train, and
  // the train led by 7 loses just its 2.
  mine.ChangeCubeHeadLevel(6);
  EXPECT_EQ(gm->HighestScore, 10);
  EXPECT_EQ(gm->MinCubeLevel, 5);
  EXPECT_EQ(Levels(mine), (std::vector<int>{10}));
  EXPECT_EQ(Levels(big), (std::vector<int>{7, 6}));
  RunFrames(1);
  EXPECT_FALSE(smallRef);
  EXPECT_EQ(cutTwo->State, CubeState::InPool) << "loose cubes are replaced";
  mine.ChangeCubeHeadLevel(1);  // 11: no milestone, and the level stays at 5
  EXPECT_EQ(gm->MinCubeLevel, 5);
}

TEST_F(TrainMergeTest, AnInactiveCubeIsNotTaken) {
  Train& train = MakeTrain({3}, {0, 0, 0});
  Cube& cube = pool->SpawnCube(1, -1, false, {3, 0, 0}, {});
  cube.Object().SetOn(false);
  engine::LogCapture log;
  EXPECT_EQ(train.AddCube(cube), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " is inactive"));
  EXPECT_EQ(train.Count(), 1);
}

}  // namespace
