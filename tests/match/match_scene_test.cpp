#include "match_fixture.hpp"

#include "content/arena_layouts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using test::MatchFixture;

// A hundred loose cubes on an authored arena and three trains steered by a simple script
// (a random turn twice a second, back toward the middle near the walls, a new train for
// each one that dies) for two minutes of game time.
class MatchSceneTest : public MatchFixture {
 protected:
  MatchSceneTest() {
    map = &Scene().Create(ArenaTemplate(HuntingArenaLayouts().front()));
    roster->WireSurroundings(map->surroundings);
    map->Init();
    gm->Map = map;
    gm->freeCubeMax = 100;
    gm->Stage = GameState::Running;
  }

  void LayOutCubes() {
    const engine::RoutineHandle layout = pool->StartRoutine(pool->InitStartFreeCube(gm->freeCubeMax));
    for (int frame = 0; frame < 100 && layout.IsRunning(); ++frame) RunFrames(1);
    ASSERT_FALSE(layout.IsRunning());
    gm->CheckNumberAndSpawnCube();
  }

  void KeepThreeTrains() {
    while (roster->aiTrains.size() < 3) {
      const std::optional<glm::vec3> pos = map->TryTakeRandomPosForTrain();
      if (!pos) return;
      engine::Random& random = Engine().GameRandom();
      Train& t = MakeTrain({random.Between(1, 4)}, *pos, static_cast<float>(random.Between(0, 359)),
                           random.Between(0, resource.TotalSkin() - 1));
      t.ChangeDirect(t.GetTransform().Forward());
      ++made;
    }
  }

  void Steer(Train& train) {
    engine::Random& random = Engine().GameRandom();
    const glm::vec3 p = train.GetTransform().Position();
    const glm::vec2 half = glm::vec2(map->halfSize) - glm::vec2(2.0f);
    glm::vec3 direction;
    if (std::abs(p.x) > half.x || std::abs(p.z) > half.y || random.Between(0, 5) == 0) {
      direction = glm::vec3(random.Range(-3.0f, 3.0f), 0.0f, random.Range(-3.0f, 3.0f)) - p;
    } else {
      const float yaw = train.GetTransform().Yaw() + static_cast<float>(random.Between(-60, 60));
      direction = glm::vec3(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
    }
    train.ChangeDirect(direction);
  }

  ::Map* map = nullptr;
  int made = 0;
};

TEST_F(MatchSceneTest, EveryCubeIsOnOneTrainOrLooseAndNoneIsLost) {
  LayOutCubes();
  EXPECT_EQ(pool->LooseCubesCount(), 100);
  KeepThreeTrains();
  int longest = 0;
  const double end = Clock().GameTime() + 120.0;
  while (Clock().GameTime() < end) {
    for (const engine::Ref<Train>& t : roster->aiTrains)
      if (Train* train = t.Get()) Steer(*train);
    RunSeconds(0.5);
    KeepThreeTrains();
    for (const engine::Ref<Train>& t : roster->aiTrains)
      if (const Train* train = t.Get()) longest = std::max(longest, train->Count());
  }
  EXPECT_GT(longest, 3) << "the trains ate";

  std::map<const Cube*, int> listed;
  for (const engine::Ref<Train>& t : roster->aiTrains) {
    const Train& train = *t;
    for (int i = 0; i < train.Count(); ++i) {
      const Cube* cube = train.Item(i);
      ASSERT_NE(cube, nullptr);
      ++listed[cube];
      EXPECT_EQ(cube->train.Get(), &train);
      EXPECT_NE(cube->State, CubeState::InPool);
      if (i > 0) {
        EXPECT_LE(cube->Level, train.Item(i - 1)->Level) << train.Object().Name() << " at " << i;
      }
    }
  }
  int active = 0, loose = 0;
  for (const engine::Ref<Cube>& ref : pool->ActiveCubes()) {
    const Cube* cube = ref.Get();
    ASSERT_NE(cube, nullptr);
    ++active;
    EXPECT_TRUE(cube->Object().IsOnInTree());
    if (cube->train) {
      EXPECT_EQ(listed[cube], 1) << cube->Object().Name();
    } else {
      ++loose;
      EXPECT_EQ(listed.count(cube), 0u) << cube->Object().Name();
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(active - loose), listed.size());
  EXPECT_GE(loose, 100);
  // Every cube object ever made is out on the field or resting in the pool, never both.
  const std::vector<Cube*> all = Scene().FindAllByType<Cube>(true);
  EXPECT_EQ(static_cast<int>(all.size()), pool->CubeMaxId);
  int resting = 0;
  for (const Cube* cube : all)
    if (cube->State == CubeState::InPool) {
      ++resting;
      EXPECT_FALSE(cube->Object().IsOn());
    }
  EXPECT_EQ(resting + active, pool->CubeMaxId);
  RecordProperty("trains_made", made);
}

TEST_F(MatchSceneTest, TheStartLayoutSpawnsOneFarCubeThenFiveAFrame) {
  const engine::RoutineHandle layout = pool->StartRoutine(pool->InitStartFreeCube(40));
  EXPECT_EQ(pool->ActiveCubesCount(), 1);
  RunFrames(1);
  EXPECT_EQ(pool->ActiveCubesCount(), 6);
  RunFrames(1);
  EXPECT_EQ(pool->ActiveCubesCount(), 11);
  for (int frame = 0; frame < 20 && layout.IsRunning(); ++frame) RunFrames(1);
  EXPECT_EQ(pool->ActiveCubesCount(), 40);
  int smallest = 0;
  for (const engine::Ref<Cube>& c : pool->ActiveCubes())
    if (glm::length(c->GetTransform().Position()) < 2.75f) {  // only the near cubes lie this close
      ++smallest;
      EXPECT_EQ(c->Level, 0);
    }
  EXPECT_GE(smallest, 1);
}

// The replacement and the match's top-up both fill the arena: together they make only
// the cubes missing, never twice the target.
TEST_F(MatchSceneTest, ReplacementAndTopUpTogetherMakeOnlyTheShortfall) {
  LayOutCubes();
  gm->MinCubeLevel = 5;
  pool->CreateNewCubeLevel(gm->MaxFreeCube());
  EXPECT_EQ(pool->LooseCubesCount(), 1);
  RunFrames(3);
  gm->CheckNumberAndSpawnCube();  // a train took a cube meanwhile
  EXPECT_EQ(pool->LooseCubesCount(), 50);
  RunFrames(60);
  EXPECT_FALSE(pool->ReplacementRunning());
  EXPECT_EQ(pool->LooseCubesCount(), 50);
  for (const engine::Ref<Cube>& c : pool->ActiveCubes()) EXPECT_EQ(c->Level, 5);
}

TEST_F(MatchSceneTest, DespawnAllStopsAReplacementBeforeItsNextCube) {
  LayOutCubes();
  pool->CreateNewCubeLevel(30);
  RunFrames(2);
  pool->DespawnAll();
  EXPECT_EQ(pool->ActiveCubesCount(), 0);
  RunFrames(10);
  EXPECT_EQ(pool->ActiveCubesCount(), 0);
}

// On a 3 × 3 arena every cell lies within 3 units of the player's start: no cell takes a
// cube, and each placement is skipped (logged) instead of ending the top-up.
TEST_F(MatchSceneTest, AnArenaWithoutRoomSkipsEachPlacementAndGoesOn) {
  ::Map& tiny = Scene().CreateObject("Tiny").Add<::Map>();
  tiny.halfSize = {1, 1};
  tiny.Init();
  gm->Map = &tiny;
  gm->freeCubeMax = 3;
  engine::LogCapture log;
  gm->CheckNumberAndSpawnCube();
  EXPECT_EQ(pool->ActiveCubesCount(), 0);
  int skipped = 0;
  for (const auto& line : log.Lines()) skipped += line.text.find("NoFreePosition") != std::string::npos;
  EXPECT_EQ(skipped, 3);
}

}  // namespace
