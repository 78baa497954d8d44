/*
 * Checks how computer-driven trains decide what to do: wander, hunt smaller loose cubes, chase or
 * flee the player's train, avoid walls, and pause when the player is far off. The fixture installs
 * a difficulty row and an arena first, because opponents take their settings from the row when
 * they are initialised. A test then places trains and cubes, calls Run, lets simulated time pass
 * and reads the opponent's fields. Many opponents get speed 0, so distances change only when the
 * test moves the player's train.
 */
#include "arena/ai_train.hpp"
#include "arena/map.hpp"
#include "arena/wall.hpp"
#include "config/difficulty_level_sheet.hpp"
#include "config/item_setting_sheet.hpp"
#include "content/ai_train_template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/match/match_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace test {
namespace {

// Opponents on a walled arena of their own, with one difficulty row (level 1) they all read.
class AITrainFixture : public MatchFixture {
 protected:
  // The row is filled before InstallRow because that call installs a copy. Its level, 1, is also
  // the difficulty MakeOpponent passes to Init.
  AITrainFixture() {
    row->level = 1;
    row->moveRandomTime = 0.1f;
    row->delaySpeedUpTime = 100.0f;  // no speed-ups unless a test asks
    row->speedUpRate = 0.0f;
    row->chaseTime = 2.0f;
    row->checkRadius = 6.0f;
    InstallRow();
    MakeArena({30, 30});
  }

  // Replaces the whole sheet with a copy of the row as it stands now. Later edits to the row reach
  // no opponent until this is called again, and an opponent already initialised keeps the values
  // it copied.
  void InstallRow() {
    DifficultyLevelSheet::Dictionary sheet;
    sheet.Insert(row->level, std::make_shared<const DifficultyLevelSheet>(*row));
    DifficultyLevelSheet::SetDictionary(std::move(sheet));
  }

  // Size, blocked cells, surroundings and seed are all set before Init, and the fixed seed keeps
  // runs repeatable. A second call adds a new map and points the game manager and roster at it, so
  // a test can swap arenas midway.
  void MakeArena(glm::ivec2 halfSize, std::vector<glm::ivec2> blocked = {}) {
    map = &Scene().CreateObject("Arena").Add<::Map>();
    map->halfSize = halfSize;
    map->arrBlockMovePos = std::move(blocked);
    roster->WireSurroundings(map->surroundings);
    map->SetSeed(7);
    map->Init();
    gm->Map = map;
  }

  // A solid wall on the wall layer, centred at `centre`, `size` across on x and z.
  void MakeWall(glm::vec3 centre, glm::vec2 size) {
    engine::SceneObject& wall = Scene().CreateObject("Wall");
    wall.SetLayer(engine::PhysicsWorld::WALL_LAYER);
    wall.GetTransform().SetPosition(centre);
    wall.GetTransform().SetLocalScale(glm::vec3(size.x, 1.0f, size.y));
    wall.Add<engine::BoxCollider>();
    wall.Add<Wall>();
  }

  // An opponent of `levels` at `pos`, facing `yaw`, not yet started. `speed` 0 makes it
  // stand where it is put, so that distances are exactly what a test sets.
  AITrain& MakeOpponent(const std::vector<int>& levels, glm::vec3 pos, float yaw = 0.0f, float speed = 3.0f) {
    // The first level becomes the head and the others follow as tail cubes in the order given. The
    // speed is set after Init and before OnChangeLevel, so that call already sees the test's
    // value. The caller still has to call Run.
    AITrain& ai = Scene().Create(aiTemplate, &roster->Object());
    const glm::quat rot = engine::QuatFromYaw(yaw);
    ai.Init(pool->SpawnCube(levels.front(), 1, true, pos, rot), 1, 1);
    for (std::size_t i = 1; i < levels.size(); ++i) ai.AddCube(pool->SpawnCube(levels[i], 1, false, pos, rot));
    ai.baseSpeed = speed;
    roster->aiTrains.push_back(&ai);
    ai.OnChangeLevel();
    return ai;
  }

  // The player's train, standing (it never gets a heading).
  Train& MakeMine(int level, glm::vec3 pos) {
    // Setting MyTrain is what makes this train the player's in the eyes of the opponents; a test
    // that never calls this has no player to pause for, chase or flee.
    Train& mine = Scene().Create(trainTemplate, &roster->Object());
    mine.Init(pool->SpawnCube(level, 0, true, pos, glm::quat(1, 0, 0, 0)), 0);
    roster->MyTrain = &mine;
    return mine;
  }

  Cube& LooseCube(int level, glm::vec3 pos) { return pool->SpawnBasicCube(level, pos, glm::quat(1, 0, 0, 0)); }

  // A jump rather than a walk: the train and its head cube are moved together, so that both give
  // the same distance. Opponents react only once frames have run afterwards.
  static void Place(Train& train, glm::vec3 pos) {
    train.SetPos(pos);
    if (Cube* head = train.Item(0)) head->GetTransform().SetPosition(pos);
  }

  // Kept mutable so that a test can change single values and then call InstallRow.
  std::shared_ptr<DifficultyLevelSheet> row = std::make_shared<DifficultyLevelSheet>();
  engine::Template<AITrain> aiTemplate = AITrainTemplate::Template();
  ::Map* map = nullptr;
};

// The sheet holds only level 1, so asking for difficulty 12 must fall back to that row.
TEST_F(AITrainFixture, InitCopiesTheDifficultyRowAndALevelBeyondTheSheetTakesTheLastRow) {
  row->moveRandomTime = 0.0f;
  row->checkRadius = 9.0f;
  InstallRow();
  AITrain& ai = Scene().Create(aiTemplate, &roster->Object());
  ai.Init(LooseCube(2, {3, 0, 3}), 1, 12);
  EXPECT_FLOAT_EQ(ai.moveRandomTime, 0.1f);  // a 0 in the sheet wanders 0.1 s
  EXPECT_FLOAT_EQ(ai.checkRadius, 9.0f);
  EXPECT_FLOAT_EQ(ai.chaseTime, 2.0f);
  EXPECT_EQ(ai.Level(), 2);
  EXPECT_FALSE(ai.Started);
}

// With a single name in the sheet, the random pick can only be Ann. The row is changed after the
// template is wired and before the opponent is made, so a radius of 7.5 shows that the sheet is
// read at creation.
TEST_F(AITrainFixture, TheRosterWiredToTheTemplateMakesAndStartsOpponents) {
  InfoPlayerSheet::Dictionary names;
  auto ann = std::make_shared<InfoPlayerSheet>();
  ann->id = 4;
  ann->name = "Ann";
  names.Insert(4, ann);
  InfoPlayerSheet::SetDictionary(std::move(names));
  roster->RandomPlayerInfo();
  AITrainTemplate::Wire(*roster);
  row->checkRadius = 7.5f;
  InstallRow();

  Train& made = roster->CreateAiTrain({3, 1}, 0);
  auto* ai = dynamic_cast<AITrain*>(&made);
  ASSERT_NE(ai, nullptr);
  EXPECT_FLOAT_EQ(ai->checkRadius, 7.5f);
  ASSERT_TRUE(ai->InfoPlayer);
  EXPECT_EQ(ai->InfoPlayer->name, "Ann");
  EXPECT_FALSE(ai->Started);
  roster->RunAllAI();
  EXPECT_TRUE(ai->Started);
  EXPECT_TRUE(ai->EatAndMoveHandle().IsRunning());
}

// Each field is given a value that a fresh opponent would not have, so a reset that misses one
// shows up. The -1000 start times lie far enough back that no cool-down holds up a new opponent,
// even at the start of a match.
TEST_F(AITrainFixture, AnOpponentFromThePoolForgetsItsLastLife) {
  AITrainTemplate::Wire(*roster);
  Cube& cube = LooseCube(0, {30, 0, 30});
  auto* first = dynamic_cast<AITrain*>(&roster->CreateAiTrain({2}, 1));
  ASSERT_NE(first, nullptr);
  first->startChaseTime = 5.0;
  first->lastTimeCheckSpeedUp = 5.0;
  first->busyWithMyTrain = true;
  first->cubeTarget = &cube;
  cube.isTargetOf = first;
  first->Die(false);
  RunFrames(2);
  EXPECT_FALSE(cube.isTargetOf);

  auto* again = dynamic_cast<AITrain*>(&roster->CreateAiTrain({3}, 1));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->startChaseTime, -1000.0);
  EXPECT_EQ(again->lastTimeCheckSpeedUp, -1000.0);
  EXPECT_FALSE(again->busyWithMyTrain);
  EXPECT_FALSE(again->cubeTarget);
  EXPECT_FALSE(again->Held);
  EXPECT_EQ(again->Level(), 3);
}

TEST_F(AITrainFixture, PauseAndResumeRadiiGrowWithTheLevel) {
  struct Case {
    int level;
    float pause;
    float resume;
  };
  // The expected radii are 7 and 6 times one factor that grows with the level: 2, 5, 8, 9, then 11
  // at level 50 and still 11 at 70. Level 20 gives 7 * 8 = 56 and 6 * 8 = 48.
  for (const Case c : {Case{0, 14, 12}, Case{10, 35, 30}, Case{20, 56, 48}, Case{30, 63, 54}, Case{50, 77, 66},
                       Case{70, 77, 66}}) {
    AITrain& ai = Scene().Create(aiTemplate, &roster->Object());
    ai.Init(pool->SpawnCube(c.level, 1, true, {}, glm::quat(1, 0, 0, 0)), 1, 1);
    // The methods return squared distances, hence the root.
    EXPECT_NEAR(std::sqrt(ai.SqrPauseRange()), c.pause, 1e-3) << "level " << c.level;
    EXPECT_NEAR(std::sqrt(ai.SqrResumeRange()), c.resume, 1e-3) << "level " << c.level;
    ai.DestroyForNewGame();
  }
}

// Level 20: pause radius 56, resume radius 48; between the two nothing changes.
TEST_F(AITrainFixture, AFarOpponentPausesAndResumesOnlyWithinTheResumeRadius) {
  Train& mine = MakeMine(0, {0, 0, 0});
  AITrain& ai = MakeOpponent({20}, {60, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  // The opponent looks at its distance only at intervals, so each move is followed by half a
  // second before the outcome is read.
  RunSeconds(0.5);
  EXPECT_FALSE(ai.EatAndMoveHandle().IsRunning());
  EXPECT_FALSE(ai.eatingAndMoving);
  EXPECT_TRUE(ai.Held);
  Place(mine, {10, 0, 0});  // 50 away: inside the pause radius, outside the resume radius
  RunSeconds(0.5);
  EXPECT_FALSE(ai.EatAndMoveHandle().IsRunning());
  Place(mine, {13, 0, 0});  // 47 away
  RunSeconds(0.5);
  EXPECT_TRUE(ai.EatAndMoveHandle().IsRunning());
  EXPECT_FALSE(ai.Held);
}

TEST_F(AITrainFixture, APausedOpponentStaysStillWhenItsSpeedComesBack) {
  // At 20 units a level 0 opponent is past its pause radius of 14.
  MakeMine(0, {0, 0, 0});
  AITrain& ai = MakeOpponent({0}, {20, 0, 0});
  ai.Run();
  RunSeconds(0.5);
  ASSERT_TRUE(ai.Held);
  const glm::vec3 before = ai.GetTransform().Position();
  ai.Speed = ai.baseSpeed;  // what the end of a speed-up does
  RunSeconds(1.0);
  EXPECT_NEAR(glm::distance(ai.GetTransform().Position(), before), 0.0f, 1e-4f);
}

// The boost lasts 2 s from the start. The first resume is read at about 0.8 s, so the doubled
// speed must return; the second comes after 3 s, when only the base speed is left.
TEST_F(AITrainFixture, AResumeKeepsABoostThatIsStillRunningButNotOneThatEnded) {
  Train& mine = MakeMine(0, {0, 0, 0});
  AITrain& ai = MakeOpponent({0}, {20, 0, 0});
  auto boost = std::make_shared<ItemSettingSheet>();
  boost->speedUpTime = 2.0f;
  boost->speedUpXNumber = 2.0f;
  ItemSettingSheet::Dictionary sheet;
  sheet.Insert(0, boost);
  ItemSettingSheet::SetDictionary(std::move(sheet));
  ai.Run();
  ai.ActiveSpeedUp(false);  // boosted as it stops
  RunSeconds(0.5);
  ASSERT_TRUE(ai.Held);
  Place(mine, {10, 0, 0});
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(ai.Speed, 2.0f * ai.baseSpeed);

  Place(mine, {-20, 0, 0});
  RunSeconds(0.5);
  ASSERT_TRUE(ai.Held);
  RunSeconds(2.0);  // the boost ends while it is paused
  EXPECT_EQ(ai.Speed, 0.0f);
  // Placed relative to the opponent, which has moved since it was made; 10 units is inside the
  // level 0 resume radius of 12.
  Place(mine, {ai.GetTransform().Position().x - 10, 0, ai.GetTransform().Position().z});
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(ai.Speed, ai.baseSpeed);
}

// At 40 units the level 5 opponent is paused, since even level 10 pauses at 35. The jump to 4
// units is inside both the resume radius and checkRadius 6, so it must wake and flee, with its
// speed restored.
TEST_F(AITrainFixture, APausedOpponentThePlayerAppearsNextToWakesToFlee) {
  Train& mine = MakeMine(7, {0, 0, 0});
  AITrain& ai = MakeOpponent({5}, {40, 0, 0});
  ai.Run();
  RunSeconds(0.5);
  ASSERT_TRUE(ai.Held);
  Place(mine, {ai.GetTransform().Position().x - 4, 0, ai.GetTransform().Position().z});  // a revive there
  RunSeconds(0.5);
  EXPECT_TRUE(ai.busyWithMyTrain);
  EXPECT_FALSE(ai.Held);
  EXPECT_GT(ai.Speed, 0.0f);
}

// Level 5 with checkRadius 6 against the player's level 7: flees at 5, still at 6.5, stops at 7.
TEST_F(AITrainFixture, AnOpponentFleesABiggerPlayerUntilBeyondTheRadiusPlusOne) {
  Train& mine = MakeMine(7, {0, 0, 0});
  AITrain& ai = MakeOpponent({5}, {5, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(0.5);
  EXPECT_TRUE(ai.busyWithMyTrain);
  // A startRunAwayTime of 0 means it has never fled, and a negative startChaseTime that it has
  // never chased.
  EXPECT_GT(ai.startRunAwayTime, 0.0);
  Place(mine, {-1.5f, 0, 0});
  RunSeconds(0.6);
  EXPECT_TRUE(ai.busyWithMyTrain);
  Place(mine, {-2, 0, 0});
  RunSeconds(0.6);
  EXPECT_FALSE(ai.busyWithMyTrain);
  EXPECT_LT(ai.startChaseTime, 0.0);
}

TEST_F(AITrainFixture, EqualLevelsAndAShieldedSmallerPlayerAreLeftAlone) {
  Train& mine = MakeMine(5, {0, 0, 0});
  AITrain& ai = MakeOpponent({5}, {4, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(1.0);
  EXPECT_EQ(ai.startRunAwayTime, 0.0);
  EXPECT_LT(ai.startChaseTime, 0.0);
  // The player drops to level 3 and would now be prey for level 5; only the shield prevents the
  // chase. Lifting it changes nothing else, so the chase that follows shows the shield was the
  // reason.
  mine.ChangeCubeHeadLevel(-2);
  mine.IsImmortal = true;
  RunSeconds(1.0);
  EXPECT_LT(ai.startChaseTime, 0.0);
  mine.IsImmortal = false;
  RunSeconds(0.5);
  EXPECT_GT(ai.startChaseTime, 0.0);
}

// chaseTime 2: a chase lasts 2 s, and the next may begin 5 s after the last one began.
TEST_F(AITrainFixture, ASecondChaseWaitsForTheCoolDown) {
  MakeMine(3, {0, 0, 0});
  AITrain& ai = MakeOpponent({6}, {4, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(0.5);
  const double first = ai.startChaseTime;
  ASSERT_GT(first, 0.0);
  // At most 4.5 s have passed since the chase began, so the 5 s wait still holds. The next 1.5 s
  // carry the test past it.
  RunSeconds(4.0);
  EXPECT_EQ(ai.startChaseTime, first);
  RunSeconds(1.5);
  const double second = ai.startChaseTime;
  EXPECT_GE(second - first, 5.0);
  // The cool-down can run out just after a check, so the bound allows two check intervals and a
  // little frame rounding.
  EXPECT_LT(second - first, 5.0 + 2 * AITrain::CHECK_DELAY_TIME + 0.05);
}

TEST_F(AITrainFixture, AChaseEndsWhenThePlayerLeavesTheRadiusPlusOne) {
  // Long enough that time cannot end the chase within this test, which leaves distance as the
  // cause.
  row->chaseTime = 30.0f;
  InstallRow();
  Train& mine = MakeMine(3, {0, 0, 0});
  AITrain& ai = MakeOpponent({6}, {4, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(0.5);
  ASSERT_TRUE(ai.busyWithMyTrain);
  Place(mine, {-2.5f, 0, 0});  // 6.5 away: the chase goes on
  RunSeconds(0.6);
  EXPECT_TRUE(ai.busyWithMyTrain);
  Place(mine, {-3.0f, 0, 0});  // 7 away: it turns away, then stops reacting
  RunSeconds(1.5);
  EXPECT_FALSE(ai.busyWithMyTrain);
}

TEST_F(AITrainFixture, ABigOpponentNeedsAClearCrossOfCells) {
  MakeArena({10, 10}, {{3, 0}});
  AITrain& big = MakeOpponent({20}, {0, 0, 0});
  AITrain& small = MakeOpponent({19}, {0, 0, 0});
  // Cell (2, 0) is free but its neighbour (3, 0) is blocked. Level 20 needs the neighbours clear
  // as well; level 19 needs only the cell itself.
  EXPECT_FALSE(big.CanMovePos({2, 0}));
  EXPECT_TRUE(small.CanMovePos({2, 0}));
  EXPECT_FALSE(small.CanMovePos({3, 0}));
  EXPECT_FALSE(small.CanMovePos({11, 0}));
}

TEST_F(AITrainFixture, FindBestPosSeeksTheNearestCellFleesTheFarthestAndKeepsAheadWhenBoxedIn) {
  MakeArena({10, 10});
  AITrain& ai = MakeOpponent({0}, {0, 0, 0});
  // The neighbouring cell nearest to the target is (1, 1), and the result adds a jitter of 0 to
  // 0.2 on each axis. Fleeing picks (-1, -1), hence -1.0 to -0.8.
  const glm::vec3 seek = ai.FindBestPos({5, 0, 5}, false);
  EXPECT_GE(seek.x, 1.0f);
  EXPECT_LE(seek.x, 1.2f);
  EXPECT_GE(seek.z, 1.0f);
  EXPECT_LE(seek.z, 1.2f);
  const glm::vec3 flee = ai.FindBestPos({5, 0, 5}, true);
  EXPECT_NEAR(flee.x, -0.9f, 0.1f);
  EXPECT_NEAR(flee.z, -0.9f, 0.1f);

  std::vector<glm::ivec2> around;
  for (const glm::ivec2 step : Grid::Direction8) around.push_back(step);
  // Blocks all eight neighbours. The opponent was made before this arena, so it has to consult the
  // current map.
  MakeArena({10, 10}, around);
  const glm::vec3 boxed = ai.FindBestPos({5, 0, 5}, false);
  EXPECT_NEAR(boxed.x, 0.1f, 0.1f);  // one unit ahead (+z), jittered
  EXPECT_NEAR(boxed.z, 1.1f, 0.1f);
}

TEST_F(AITrainFixture, RaycastWallSeesOnlyWallsInTheWay) {
  // Centred at x 2 and 0.5 across, the wall has its near face at 1.75, so a ray ending at 1.5
  // falls just short.
  MakeWall({2, 0.5f, 0}, {0.5f, 4});
  AITrain& ai = MakeOpponent({0}, {0, 0, 0});
  RunFrames(2);
  EXPECT_TRUE(ai.RaycastWall({0, 0, 0}, {4, 0, 0}));
  EXPECT_FALSE(ai.RaycastWall({0, 0, 0}, {1.5f, 0, 0}));  // stops short of it
  EXPECT_FALSE(ai.RaycastWall({0, 0, 0}, {0, 0, 4}));
  LooseCube(0, {0, 0, -2});  // cubes are not walls
  RunFrames(2);
  EXPECT_FALSE(ai.RaycastWall({0, 0, 0}, {0, 0, -4}));
}

// Level 3: not the bigger cube, not the one behind a wall, not the one out of reach; the
// nearest smaller one in the clear. It claims it, steers there and eats it.
TEST_F(AITrainFixture, AnOpponentGoesForANearSmallerCubeInTheClearAndEatsIt) {
  MakeWall({0, 0.5f, 1.5f}, {2, 0.3f});
  LooseCube(5, {2, 0, 0});
  LooseCube(1, {0, 0, 3});     // behind the wall
  LooseCube(0, {11, 0, 0});    // beyond 10 units
  // About 3.6 units away, farther than the bigger cube at 2 and the walled-off one at 3. Choosing
  // by distance alone would therefore pick a wrong cube.
  Cube& prey = LooseCube(2, {-3, 0, -2});
  AITrain& ai = MakeOpponent({3}, {0, 0, 0});
  ai.Run();
  RunSeconds(0.5);
  EXPECT_EQ(ai.cubeTarget.Get(), &prey);
  EXPECT_EQ(prey.isTargetOf.Get(), &ai);
  // Waits up to 4 s but stops as soon as the cube has joined the train.
  for (int i = 0; i < 40 && ai.Count() < 2; ++i) RunSeconds(0.1);
  ASSERT_EQ(ai.Count(), 2);
  EXPECT_EQ(ai.Item(1)->Level, 2);
  RunSeconds(0.3);
  EXPECT_NE(ai.cubeTarget.Get(), &prey);
}

TEST_F(AITrainFixture, OnlyTheFirstOfTwoOpponentsClaimsASingleCube) {
  // Both opponents are about 8.5 units from the cube and of the same level, so only the earlier
  // claim can decide between them.
  Cube& cube = LooseCube(0, {0, 0, 8});
  AITrain& first = MakeOpponent({2}, {-3, 0, 0}, 0.0f, 0.0f);
  AITrain& second = MakeOpponent({2}, {3, 0, 0}, 0.0f, 0.0f);
  first.Run();
  RunSeconds(0.3);
  second.Run();
  RunSeconds(0.6);
  EXPECT_EQ(cube.isTargetOf.Get(), &first);
  EXPECT_EQ(first.cubeTarget.Get(), &cube);
  EXPECT_FALSE(second.cubeTarget);
}

TEST_F(AITrainFixture, AClaimIsReleasedWhenTheHuntIsInterruptedOrTheOpponentPausesOrDies) {
  Cube& cube = LooseCube(0, {0, 0, 6});
  AITrain& ai = MakeOpponent({2}, {0, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(0.5);
  ASSERT_EQ(cube.isTargetOf.Get(), &ai);

  // The player's bigger train comes near: the opponent flees and lets the cube go.
  Train& mine = MakeMine(6, {-3, 0, 0});
  RunSeconds(0.5);
  EXPECT_TRUE(ai.busyWithMyTrain);
  EXPECT_FALSE(cube.isTargetOf);
  EXPECT_FALSE(ai.cubeTarget);

  // It goes back to the cube once the player is gone, then freezes far away without it.
  Place(mine, {-10, 0, 0});
  // At 10 units the player is beyond the 7 where fleeing ends, yet not far enough to pause the
  // opponent, so it is free to claim again.
  RunSeconds(1.5);
  ASSERT_EQ(cube.isTargetOf.Get(), &ai);
  Place(mine, {-20, 0, 0});
  RunSeconds(0.5);
  ASSERT_TRUE(ai.Held);
  EXPECT_FALSE(cube.isTargetOf);

  // 8 units is inside the resume radius, which is at least 12, and outside the radius of 6 where
  // it would flee.
  Place(mine, {-8, 0, 0});
  RunSeconds(1.5);
  ASSERT_EQ(cube.isTargetOf.Get(), &ai);
  ai.Die(false);
  RunFrames(2);
  EXPECT_FALSE(cube.isTargetOf);
}

TEST_F(AITrainFixture, AnOpponentThatShrinksBelowItsTargetLetsItGo) {
  Cube& cube = LooseCube(2, {0, 0, 6});
  AITrain& ai = MakeOpponent({3}, {0, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(0.5);
  ASSERT_EQ(cube.isTargetOf.Get(), &ai);
  // Level 3 becomes 1, below the level 2 cube it was hunting, which it can no longer eat.
  ai.ChangeCubeHeadLevel(-2);
  RunSeconds(0.5);
  EXPECT_FALSE(cube.isTargetOf);
  EXPECT_NE(ai.cubeTarget.Get(), &cube);
}

TEST_F(AITrainFixture, AClaimedCubeTakenByAnotherTrainEndsTheHunt) {
  Cube& cube = LooseCube(0, {0, 0, 6});
  AITrain& ai = MakeOpponent({2}, {0, 0, 0}, 0.0f, 0.0f);
  ai.Run();
  RunSeconds(0.5);
  ASSERT_EQ(cube.isTargetOf.Get(), &ai);
  Train& other = MakeTrain({4}, {5, 0, 5});
  // The cube joins the other train directly, without being eaten on the way, so the hunter has to
  // notice that its target is no longer loose.
  other.AddCube(cube);
  RunSeconds(0.5);
  EXPECT_FALSE(ai.cubeTarget);
}

// Heading +x toward the east wall with nothing to eat: it turns back before pressing on it.
TEST_F(AITrainFixture, AnOpponentSteersAwayFromAWallAhead) {
  row->moveRandomTime = 5.0f;  // one long stretch straight ahead
  InstallRow();
  MakeArena({6, 6});
  MakeWall({7, 0.5f, 0}, {1, 14});
  AITrain& ai = MakeOpponent({0}, {3, 0, 0}, 90.0f);
  ai.Run();
  ai.ChangeDirect({1, 0, 0});
  float maxX = 0.0f;
  // Three seconds in all, less than the 5 s stretch, so a random change of heading cannot explain
  // the turn. The wall's inner face is at x 6.5; passing 5 shows that it did not turn back too
  // early.
  for (int i = 0; i < 30; ++i) {
    RunSeconds(0.1);
    maxX = std::max(maxX, ai.GetTransform().Position().x);
  }
  EXPECT_GT(maxX, 5.0f);
  EXPECT_LT(ai.GetTransform().Position().x, 5.0f);
  EXPECT_LT(ai.GetTransform().Forward().x, 0.0f);
}

TEST_F(AITrainFixture, CheckAndSpeedUpTriesAtMostOnceIn1Point9Seconds) {
  // A rate of 1 leaves nothing to chance, so a refusal can only come from the time limit.
  row->speedUpRate = 1.0f;
  InstallRow();
  AITrain& ai = MakeOpponent({0}, {0, 0, 0});
  ai.ChangeDirect({0, 0, 1});
  RunSeconds(0.1);
  EXPECT_TRUE(ai.CheckAndSpeedUp());
  // Without this the refusal below could be put down to the boost still running.
  ai.speedUpEndTime = 0.0;  // as if the speed-up were already over
  EXPECT_FALSE(ai.CheckAndSpeedUp());
  RunSeconds(2.0);
  EXPECT_TRUE(ai.CheckAndSpeedUp());
}

// Three opponents hunting among loose cubes near the player's train; where they are every
// half second. Draws from the cosmetic stream in between change nothing.
class AITrainReplay : public AITrainFixture {
 public:
  // Plays 6 s in steps of 0.1 s and samples after every fifth step, so three surviving opponents
  // give 12 * 3 = 36 positions. A train that is gone adds none, which shortens the list.
  std::vector<glm::vec3> Play(bool drawCosmetic) {
    MakeMine(4, {0, 0, 0});
    const glm::vec3 cubes[] = {{3, 0, 2}, {-4, 0, 5}, {6, 0, -3}, {-2, 0, -6}, {8, 0, 8}, {-7, 0, -1},
                               {1, 0, 9}, {5, 0, 5}, {-5, 0, -5}, {9, 0, 0}, {0, 0, -9}, {-9, 0, 3}};
    int level = 0;
    for (const glm::vec3& p : cubes) LooseCube(level++ % 3, p);
    // A braced list is evaluated from left to right, so the opponents are made in the same order
    // in each run.
    std::vector<AITrain*> ais{&MakeOpponent({2}, {10, 0, 10}), &MakeOpponent({3, 1}, {-10, 0, 8}),
                              &MakeOpponent({6}, {4, 0, -10})};
    for (AITrain* ai : ais) ai->Run();
    std::vector<glm::vec3> out;
    for (int i = 0; i < 60; ++i) {
      if (drawCosmetic)
        for (int k = 0; k < 7; ++k) Engine().CosmeticRandom().Range(0.0f, 1.0f);
      RunSeconds(0.1);
      if (i % 5 == 4)
        for (const engine::Ref<Train>& t : roster->aiTrains)
          if (const Train* train = t.Get()) out.push_back(train->GetTransform().Position());
    }
    return out;
  }

  // Restart replaces the scene, so every fixture pointer into it is set again. The arena comes
  // last because it uses the roster and the game manager.
  void Rebuild() {
    Restart();
    gm = &Scene().CreateObject("GameManager").Add<GameManager>();
    gm->Setting = settings;
    pool = &Scene().CreateObject("CubePool").Add<CubePool>();
    roster = &Scene().CreateObject("TrainManager").Add<TrainManager>();
    ui = &Scene().CreateObject("InGameUI").Add<InGameUI>();
    MakeArena({30, 30});
  }
};

TEST_F(AITrainReplay, CosmeticDrawsDoNotChangeWhatOpponentsDo) {
  const std::vector<glm::vec3> plain = Play(false);
  Rebuild();
  const std::vector<glm::vec3> decorated = Play(true);
  // Sizes differ if an opponent dies in only one of the runs, and the loop below indexes both
  // lists.
  ASSERT_EQ(plain.size(), decorated.size());
  ASSERT_FALSE(plain.empty());
  // Compared exactly, without tolerance: the same gameplay draws must give identical positions.
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], decorated[i]) << "sample " << i;
  // They did move about.
  EXPECT_GT(glm::distance(plain.front(), plain[plain.size() - 3]), 1.0f);
}

}  // namespace
}  // namespace test
