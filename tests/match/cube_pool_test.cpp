#include "match_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using test::MatchFixture;

class CubePoolTest : public MatchFixture {};

TEST_F(CubePoolTest, NamesCarryTheRunningNumberAndAReturnedHeadIsReused) {
  Cube& loose = pool->SpawnCube(2, -1, false, {}, {});
  EXPECT_EQ(loose.Object().Name(), "Cube2_0000");
  Cube& head = pool->SpawnCube(0, 1, true, {}, {});
  EXPECT_EQ(head.Object().Name(), "HeadCube1_0001");
  Cube& body = pool->SpawnCube(3, 2, false, {}, {});
  EXPECT_EQ(body.Object().Name(), "BodyCube2_0002");
  EXPECT_NE(dynamic_cast<BodyCube*>(&body), nullptr);
  pool->DespawnCube(head);
  EXPECT_EQ(head.State, CubeState::InPool);
  EXPECT_FALSE(head.Object().IsOn());
  Cube& again = pool->SpawnCube(4, 1, true, {1, 0, 1}, {});
  EXPECT_EQ(&again, &head);
  EXPECT_EQ(again.Object().Name(), "HeadCube1_0001");
  EXPECT_EQ(again.Level, 4);
  EXPECT_EQ(again.State, CubeState::Normal);
  EXPECT_EQ(pool->ActiveCubesCount(), 3);
}

TEST_F(CubePoolTest, APlainCubePastTheLastTemplateUsesTheLastAndNeverChangesLevel) {
  Cube& cube = pool->SpawnCube(99, -1, false, {}, {});
  EXPECT_EQ(cube.Level, static_cast<int>(resource.freeCubes.size()) - 1);
  engine::LogCapture log;
  EXPECT_EQ(&pool->ChangeCubeLevel(cube, 1), &cube);
  EXPECT_EQ(cube.Level, static_cast<int>(resource.freeCubes.size()) - 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't change level FreeCube"));
}

// A head that grew re-examines its touches for one step; sent back to the pool within that
// step, it must come out again without the check.
TEST_F(CubePoolTest, AHeadReturnedWhileRecheckingItsTouchesComesBackWithoutTheCheck) {
  Train& train = MakeTrain({3}, {0, 0, 0});
  auto* head = train.HeadCube.Get();
  train.ChangeCubeHeadLevel(1);
  ASSERT_TRUE(head->CheckingStay());
  train.Die(false);
  pool->DespawnCube(*head);
  Cube& again = pool->SpawnCube(2, 0, true, {3, 0, 3}, {});
  ASSERT_EQ(&again, head);
  RunFrames(3);
  EXPECT_FALSE(head->CheckingStay());
}

TEST_F(CubePoolTest, ACubeReturnedTwiceIsQueuedOnce) {
  Cube& cube = pool->SpawnCube(1, -1, false, {}, {});
  pool->DespawnCube(cube);
  pool->DespawnCube(cube);
  Cube& first = pool->SpawnCube(1, -1, false, {}, {});
  Cube& second = pool->SpawnCube(1, -1, false, {}, {});
  EXPECT_NE(&first, &second);
}

TEST_F(CubePoolTest, TheLevelDrawNeverLeavesItsRange) {
  const struct {
    int min, max;
    float deviation;
    int lowest, highest;
  } cases[] = {{1, 6, 0.2f, 0, 5}, {1, 5, 1.5f, 0, 4}, {3, 8, 2.5f, 2, 7}};
  for (const auto& c : cases) {
    auto setting = std::make_shared<GameSettingSheet>(*settings);
    setting->freeCubeLevelMin = c.min;
    setting->freeCubeLevelMax = c.max;
    setting->varianceDistributionFreeCube = c.deviation;
    gm->Setting = setting;
    // The draw's parameters are read once per pool, as they are once per run.
    engine::SceneObject& holder = Scene().CreateObject("Pool" + std::to_string(c.min) + std::to_string(c.max));
    std::map<int, int> seen;
    Scene().Destroy(*pool);
    RunFrames(1);
    pool = &holder.Add<CubePool>();
    for (int i = 0; i < 5000; ++i) ++seen[pool->RandomGaussianLevel()];
    EXPECT_GE(seen.begin()->first, c.lowest);
    EXPECT_LE(seen.rbegin()->first, c.highest);
    EXPECT_EQ(std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first,
              c.lowest)
        << "the settings' minimum is the most frequent";
  }
}

TEST_F(CubePoolTest, WithAMinimumLevelEveryRandomCubeHasIt) {
  gm->MinCubeLevel = 5;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pool->SpawnRandomCube({}).Level, 5);
}

}  // namespace

namespace {

TEST_F(CubePoolTest, TeardownLeavesNoTrainAndEveryCubeInThePool) {
  MakeTrain({6, 4, 2}, {0, 0, 0}, 0.0f, 0, /*mine=*/true);
  MakeTrain({5, 3}, {6, 0, 0});
  pool->SpawnCube(1, -1, false, {3, 0, 3}, {});
  roster->DestroyAll();
  EXPECT_FALSE(roster->MyTrain);
  EXPECT_TRUE(roster->aiTrains.empty());
  EXPECT_EQ(pool->LooseCubesCount(), 6) << "a torn-down train's cubes are loose";
  pool->DespawnAll();
  RunFrames(1);
  EXPECT_EQ(pool->ActiveCubesCount(), 0);
  EXPECT_TRUE(Scene().FindAllByType<Train>(true).empty());
}

TEST_F(CubePoolTest, AMatchPrewarmCoversTheTrainsInPlayAndNewcomersWithoutMakingCubesLater) {
  // Skins 1 and 3 share the default body; skin 10 brings its own and is not in play.
  ASSERT_EQ(resource.GetSkin(1)->BodyCube().Id(), resource.GetSkin(3)->BodyCube().Id());
  ASSERT_NE(resource.GetSkin(10)->BodyCube().Id(), resource.GetSkin(1)->BodyCube().Id());
  // Eleven opponents: every replacement may draw one skin while the dead heads lie loose.
  constexpr int OPPONENTS = 11;
  pool->PrewarmForMatch({1, 1, 3}, OPPONENTS);
  const int made = pool->CubeMaxId;
  const auto take = [this](int skin, bool isHead, int count) {
    for (int i = 0; i < count; ++i) pool->SpawnCube(i % 7, skin, isHead, {}, {});
  };
  take(1, true, 2 + OPPONENTS);
  take(3, true, 1 + OPPONENTS);
  take(10, true, OPPONENTS);
  take(1, false, 2 * CubePool::BODIES_PER_TRAIN);
  take(3, false, CubePool::BODIES_PER_TRAIN);
  take(10, false, CubePool::BODIES_PER_SPARE_SKIN);
  EXPECT_EQ(pool->CubeMaxId, made);
}

// A newcomer that grows past its skin's spare bodies takes idle bodies of other skins,
// dressed in its own look; only with no idle body left anywhere, or outside a match, is a
// body made.
TEST_F(CubePoolTest, ASkinOutOfBodiesTakesAnIdleBodyOfAnotherSkinDuringAMatch) {
  pool->PrewarmForMatch({1}, 0);
  std::vector<Cube*> own;
  for (int i = 0; i < CubePool::BODIES_PER_SPARE_SKIN; ++i) own.push_back(&pool->SpawnCube(0, 10, false, {}, {}));
  const int made = pool->CubeMaxId;
  auto& lent = dynamic_cast<BodyCube&>(pool->SpawnCube(2, 10, false, {}, {}));
  EXPECT_EQ(pool->CubeMaxId, made) << "lent, not made";
  EXPECT_EQ(lent.Object().Name().rfind("BodyCube10_", 0), 0u) << lent.Object().Name();
  EXPECT_EQ(lent.materials, dynamic_cast<BodyCube*>(own.front())->materials) << "skin 10's tints";
  EXPECT_EQ(lent.skinId, 10);
  EXPECT_EQ(lent.Level, 2);
  // Handed back, it waits with skin 10's bodies and comes out first for that skin.
  pool->DespawnCube(lent);
  EXPECT_EQ(&pool->SpawnCube(0, 10, false, {}, {}), &lent);

  // Once every other skin's idle bodies are taken, the next one is made.
  int taken = 0;
  while (pool->CubeMaxId == made && taken < 100000) {
    pool->SpawnCube(0, 10, false, {}, {});
    ++taken;
  }
  EXPECT_EQ(pool->CubeMaxId, made + 1);
  EXPECT_GT(taken, CubePool::BODIES_PER_TRAIN) << "the other skins' idle bodies were lent first";

  // After the teardown the bodies all wait with skin 10; another skin's missing body is
  // made again, as outside any match.
  pool->DespawnAll();
  EXPECT_FALSE(pool->LendsBodies());
  pool->SpawnCube(0, 1, false, {}, {});
  EXPECT_EQ(pool->CubeMaxId, made + 2);
}

TEST_F(CubePoolTest, ALooseLevelReadiedForAFieldCountsTheCubesAlreadyInPlay) {
  // Three loose cubes of level 2 lie in the field, one of level 3 does not count.
  for (int i = 0; i < 3; ++i) pool->SpawnCube(2, -1, false, {}, {});
  pool->SpawnCube(3, -1, false, {}, {});
  pool->PrewarmLoose(2, 10);
  const int made = pool->CubeMaxId;
  for (int i = 0; i < 7; ++i) pool->SpawnCube(2, -1, false, {}, {});
  EXPECT_EQ(pool->CubeMaxId, made) << "a field of ten level-2 cubes makes none during play";
  pool->SpawnCube(2, -1, false, {}, {});
  EXPECT_EQ(pool->CubeMaxId, made + 1) << "readied for ten, not more";
}

}  // namespace
