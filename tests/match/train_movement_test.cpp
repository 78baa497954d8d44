/*
 * Checks how a train turns, advances and is stopped or pushed, and how its body follows the head
 * along a recorded trail of points. The train tests give a heading with ChangeDirect, run frames
 * and read the transforms; a train stands still until its first heading, so a test of movement has
 * to give one. The TrainPath tests need no engine: Seed lays points straight behind a start,
 * Follow adds points as the head advances, and Get counts back from the newest.
 */
#include "match_fixture.hpp"

#include "engine/physics/physics_world.hpp"
#include "match/train_path.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::MatchFixture;

class TrainMovementTest : public MatchFixture {};

TEST_F(TrainMovementTest, StandsUntilItsFirstHeadingThenTurnsAtMost14Point4DegreesAStep) {
  Train& train = MakeTrain({3, 2}, {0, 0, 0});
  RunSeconds(1.0);
  EXPECT_FALSE(train.Started);
  EXPECT_FLOAT_EQ(train.HeadCube->GetTransform().Position().x, 0.0f);
  EXPECT_FLOAT_EQ(train.HeadCube->GetTransform().Position().z, 0.0f);

  // A quarter turn takes six steps of 14.4 degrees (86.4) and a seventh of 3.6, so ten frames
  // leave room for some without a physics step.
  train.ChangeDirect({-1, 0, 0});
  EXPECT_TRUE(train.Started);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f);
  float last = train.GetTransform().Yaw();
  float largest = 0.0f;
  for (int step = 0; step < 10; ++step) {
    RunFrames(1);  // 60 frames a second, at most one physics step each
    const float now = train.GetTransform().Yaw();
    largest = std::max(largest, std::abs(now - last));
    last = now;
  }
  EXPECT_LE(largest, 14.4f + 1e-3f);
  // The lower bound shows that the turn really reaches its limit; a slower turn would pass the
  // upper bound alone.
  EXPECT_GT(largest, 14.0f);
  EXPECT_NEAR(last, -90.0f, 1e-3f);
}

TEST_F(TrainMovementTest, HeadingsFromDirections) {
  Train& train = MakeTrain({0}, {0, 0, 0});
  // Degrees run from +z towards +x, and height is ignored: {1, 5, 1} gives 45. The zero vector
  // follows a heading of 180, so its 0 shows that the old heading is not kept.
  const struct {
    glm::vec3 direction;
    float degrees;
  } cases[] = {{{1, 0, 0}, 90.0f}, {{-1, 0, 0}, -90.0f}, {{0, 0, 1}, 0.0f}, {{0, 0, -1}, 180.0f},
               {{0, 0, 0}, 0.0f},  {{1, 5, 1}, 45.0f}};
  for (const auto& c : cases) {
    train.ChangeDirect(c.direction);
    EXPECT_NEAR(train.TargetDegrees, c.degrees, 1e-4f) << c.direction.x << "," << c.direction.z;
  }
}

TEST(TrainPathTest, RecordsWholeStepsAndKeepsTheRest) {
  TrainPath path;
  path.Seed({0, 0}, {0, 1});
  EXPECT_EQ(path.First(), glm::vec2(0, 0));
  // 0.12 holds two whole steps of 0.05, so points are added at 0.05 and 0.10 and 0.02 is left
  // over.
  EXPECT_NEAR(path.Follow({0, 0.12f}), 0.02f, 1e-5f);
  EXPECT_NEAR(path.First().y, 0.10f, 1e-5f);
  EXPECT_NEAR(path.Get(1).y, 0.05f, 1e-5f);
  const int newest = path.NewestIndex();
  // The rest is measured from the newest point: 0.14 - 0.10 = 0.04 is short of a step, so no point
  // is added and the index stays.
  EXPECT_NEAR(path.Follow({0, 0.14f}), 0.04f, 1e-5f);
  EXPECT_EQ(path.NewestIndex(), newest);
}

TEST_F(TrainMovementTest, ANewTrainsBodyLiesBehindItsHeadWhereverItStands) {
  Train& train = MakeTrain({5, 4, 3}, {8, 0, -6}, 90.0f);
  const TrainPath& path = train.Path();
  EXPECT_NEAR(path.First().x, 8.0f, 1e-4f);
  EXPECT_NEAR(path.Get(40).x, 6.0f, 1e-3f);  // 40 points of 0.05 behind a head facing +x
  // Path points are flat, with world z kept in y. Even the oldest one lies on the line z = -6.
  EXPECT_NEAR(path.Get(TrainPath::LENGTH - 1).y, -6.0f, 1e-3f);
  train.ChangeDirect({1, 0, 0});
  RunSeconds(0.5);
  for (int i = 1; i < train.Count(); ++i) {
    EXPECT_LT(train.Item(i)->GetTransform().Position().x, train.Item(i - 1)->GetTransform().Position().x);
    EXPECT_NEAR(train.Item(i)->GetTransform().Position().z, -6.0f, 1e-3f);
  }
}

TEST_F(TrainMovementTest, TheBodyKeepsItsSpacingAlongACurve) {
  Train& train = MakeTrain({6, 5, 4, 3, 2, 1, 0}, {0, 0, 0});
  train.ChangeDirect({0, 0, 1});
  float heading = 0.0f;
  for (int frame = 0; frame < 240; ++frame) {  // four seconds, a quarter turn a second
    // 240 frames of 1.5 degrees make one full circle. That is well under the turn limit, so the
    // train can keep up with the heading it is given.
    heading += 1.5f;
    train.ChangeDirect({std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading))});
    RunFrames(1);
  }
  for (int i = 1; i < train.Count(); ++i) {
    const Cube& front = *train.Item(i - 1);
    const Cube& back = *train.Item(i);
    // Range is a cube's share of the gap on either side, so neighbours stand the sum of their two
    // ranges apart.
    const float expected = front.Range() + back.Range();
    const float actual = glm::distance(front.GetTransform().Position(), back.GetTransform().Position());
    EXPECT_NEAR(actual, expected, 0.08f) << "pair " << i;  // a chord of the curve, one step behind at most
  }
}

TEST_F(TrainMovementTest, WallsStopTheHead) {
  engine::SceneObject& wall = Scene().CreateObject("Wall");
  wall.SetLayer(engine::PhysicsWorld::WALL_LAYER);
  // Centred at z = 3 and one unit deep, the wall has its near face at z = 2.5, so the head should
  // stop near 2.5 - 0.286 = 2.21.
  wall.GetTransform().SetPosition({0, 0, 3});
  wall.GetTransform().SetLocalScale({10, 1, 1});
  wall.Add<engine::BoxCollider>();
  Train& train = MakeTrain({2, 1}, {0, 0, 0});
  train.ChangeDirect({0, 0, 1});
  RunSeconds(3.0);
  EXPECT_LT(train.HeadCube->GetTransform().Position().z, 2.5f);
  EXPECT_GT(train.HeadCube->GetTransform().Position().z, 2.1f);  // its half width (0.286) short of the face
}

TEST_F(TrainMovementTest, PushBackSlowsToRestInHalfASecond) {
  Train& train = MakeTrain({25}, {0, 0, 0});
  train.StartPushBack({1, 0, 0});
  EXPECT_FALSE(train.PushingBack()) << "a standing train is not pushed";
  // A push works on a moving train only, so the train is started before the second try.
  train.ChangeDirect({0, 0, 1});
  RunFrames(1);
  const glm::vec3 start = train.HeadCube->GetTransform().Position();
  // The push goes along x while the train heads along z, so the change in x is the push alone.
  train.StartPushBack({1, 0, 0});
  EXPECT_TRUE(train.PushingBack());
  RunSeconds(0.6);
  EXPECT_FALSE(train.PushingBack());
  const glm::vec3 end = train.HeadCube->GetTransform().Position();
  // The mean speed is half of 4.25, and over 0.5 s that gives 4.25 * 0.25 = 1.0625 units.
  EXPECT_NEAR(end.x - start.x, 4.25f * 0.25f, 0.08f);  // 4.25 units/s slowing linearly to 0 over 0.5 s
}

TEST_F(TrainMovementTest, RemoveSmallCubeCutsTheSmallOnesOrKillsASmallHead) {
  Train& big = MakeTrain({7, 6, 4, 3}, {0, 0, 0});
  // Taken before the cut, since afterwards the train no longer lists these cubes. They have to
  // live on as loose cubes with no train.
  std::vector<engine::Ref<Cube>> tail{big.Item(2), big.Item(3)};
  big.RemoveSmallCube(5);
  EXPECT_EQ(Levels(big), (std::vector<int>{7, 6}));
  for (const auto& c : tail) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->train);
    EXPECT_EQ(c->State, CubeState::Normal);
  }
  Train& small = MakeTrain({4, 3}, {5, 0, 0});
  const engine::Ref<Train> ref(&small);
  // The head itself, 4, is below 5, so the whole train goes instead of being cut. The frame lets
  // its removal take effect, and the roster then holds the first train alone.
  small.RemoveSmallCube(5);
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(roster->aiTrains.size(), 1u);
}

}  // namespace

namespace {

// 90 cubes of the largest size are 210 units long: more than the path keeps. The tail
// waits at the oldest point and the shortage is reported once, not every step.
TEST_F(TrainMovementTest, ABodyLongerThanThePathParksItsTailAndSaysSoOnce) {
  std::vector<int> levels;
  // Levels 139 down to 50 give 90 cubes with no two alike, so none merge and the body keeps its
  // full length.
  for (int level = 139; level >= 50; --level) levels.push_back(level);
  Train& train = MakeTrain(levels, {0, 0, 0});
  engine::LogCapture log;
  train.ChangeDirect({0, 0, 1});
  RunSeconds(1.0);
  int reports = 0;
  // Each comparison adds 1 or 0, so the sum is the number of log lines with the message.
  for (const auto& line : log.Lines()) reports += line.text.find("Not enough tracking note") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_GT(train.CubePositions().back(), 200.0f);
  // The tail heads for the oldest point, straight behind the start.
  const glm::vec3 tail = train.Item(train.Count() - 1)->GetTransform().Position();
  EXPECT_LT(tail.z, -0.5f);
  EXPECT_NEAR(tail.x, 0.0f, 1e-3f);
}

TEST(TrainPathTest, PointsPastTheRoomAreTheOldest) {
  TrainPath path;
  path.Seed({0, 0}, {1, 0});
  bool overflow = false;
  // 1.02 falls between the points at 1.00 and 1.05, so the result is interpolated and not snapped
  // to either.
  EXPECT_NEAR(path.PointBehind(1.02f, overflow).x, -1.02f, 1e-4f);
  EXPECT_FALSE(overflow);
  // A distance past the end gives the oldest point, LENGTH - 1 steps of 0.05 back, and raises the
  // flag.
  EXPECT_NEAR(path.PointBehind(500.0f, overflow).x, -0.05f * (TrainPath::LENGTH - 1), 1e-2f);
  EXPECT_TRUE(overflow);
}

}  // namespace
