/*
 * Checks what happens when a train's head touches another cube: a cut, a meal, a death, a bounce
 * or a run-in with the boss. Some tests call the contact handler directly, so no frame passes
 * between cause and check; others let the physics bring the cubes together. Cubes and trains move
 * to the pool or vanish during a contact, so references are taken first and read afterwards. A
 * cube taken into a train of another skin is swapped for one of that skin, which is why an eaten
 * cube shows up as pooled.
 */
#include "match_fixture.hpp"
#include "ui/hud/emoji_ui.hpp"

#include <gtest/gtest.h>

namespace {

using test::MatchFixture;

class HeadContactTest : public MatchFixture {
 protected:
  // Returns a snapshot in head-to-tail order. Take it before the contact: afterwards the train
  // lists other cubes or is gone.
  static std::vector<engine::Ref<Cube>> CubesOf(const Train& train) {
    std::vector<engine::Ref<Cube>> out;
    for (int i = 0; i < train.Count(); ++i) out.emplace_back(train.Item(i));
    return out;
  }
};

TEST_F(HeadContactTest, ACutHandsOverExactlyTheCutCubes) {
  Train& eater = MakeTrain({5}, {0, 0, 0}, 0.0f, 1);
  Train& victim = MakeTrain({7, 6, 5, 4, 3}, {6, 0, 0});
  const auto before = CubesOf(victim);
  // Item 2 is the 5, equal to the eater's head and so low enough to take. The cut falls there: 7
  // and 6 stay, 5 changes trains, 4 and 3 drop.
  eater.HeadCube->OnHeadHitOtherCube(*victim.Item(2));
  EXPECT_EQ(Levels(victim), (std::vector<int>{7, 6}));
  EXPECT_EQ(Levels(eater), (std::vector<int>{5, 5}));
  // The 5 was swapped for a body cube of the eater's skin; the 4 and the 3 lie loose.
  EXPECT_EQ(before[2]->State, CubeState::InPool);
  for (int i : {3, 4}) {
    ASSERT_TRUE(before[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(before[static_cast<std::size_t>(i)]->train);
    EXPECT_TRUE(before[static_cast<std::size_t>(i)]->Object().IsOnInTree());
  }
  // One eater cube plus five of the victim's. The swap pools one cube and brings out another, so
  // the total stays 6.
  EXPECT_EQ(pool->ActiveCubesCount(), 1 + 5);
}

TEST_F(HeadContactTest, AShieldedBodyIsNotCut) {
  Train& eater = MakeTrain({5}, {0, 0, 0});
  Train& victim = MakeTrain({7, 5, 4}, {6, 0, 0});
  victim.IsImmortal = true;
  // This 5 against a 5 would be a cut without the shield.
  eater.HeadCube->OnHeadHitOtherCube(*victim.Item(1));
  EXPECT_EQ(Levels(victim), (std::vector<int>{7, 5, 4}));
  EXPECT_EQ(Levels(eater), (std::vector<int>{5}));
}

TEST_F(HeadContactTest, LooseCubesAreEatenUpToTheHeadsLevelWhenSettled) {
  Train& train = MakeTrain({3}, {0, 0, 0});
  Cube& bigger = pool->SpawnCube(4, -1, false, {2, 0, 0}, {});
  Cube& equal = pool->SpawnCube(3, -1, false, {3, 0, 0}, {});
  Cube& busy = pool->SpawnCube(1, -1, false, {4, 0, 0}, {});
  // Level 1 is well below the head's 3, so it is the state alone that keeps this cube from being
  // eaten.
  busy.State = CubeState::Inserting;
  for (Cube* c : {&bigger, &equal, &busy}) train.HeadCube->OnHeadHitOtherCube(*c);
  // No frame has run since the contact, so the two 3s have not merged yet.
  EXPECT_EQ(Levels(train), (std::vector<int>{3, 3}));
  EXPECT_FALSE(bigger.train);
  EXPECT_FALSE(busy.train);
}

TEST_F(HeadContactTest, AHeadTouchingABiggerCubeDiesAndHeadToHeadItsKillerTakesTheHead) {
  Train& killer = MakeTrain({6, 2}, {0, 0, 0}, 0.0f, 1, /*mine=*/true);
  Train& loser = MakeTrain({4, 3}, {6, 0, 0}, 0.0f, 2);
  const auto loserCubes = CubesOf(loser);
  const engine::Ref<Train> loserRef(&loser);
  gm->Stage = GameState::Running;
  loser.HeadCube->OnHeadHitOtherCube(*killer.HeadCube);
  // After this frame the loser no longer exists; its cubes are reached through the references
  // taken above.
  RunFrames(1);
  EXPECT_FALSE(loserRef);
  // The taken 4 is placed by level, between 6 and 2.
  EXPECT_EQ(Levels(killer), (std::vector<int>{6, 4, 2}));
  EXPECT_EQ(loserCubes[0]->State, CubeState::InPool) << "the head was swapped for a body of the killer's skin";
  EXPECT_FALSE(loserCubes[1]->train);
  EXPECT_TRUE(loserCubes[1]->Object().IsOnInTree());
  EXPECT_EQ(gm->KillNumber, 1);
  EXPECT_TRUE(roster->aiTrains.empty());
  EXPECT_EQ(gm->Stage, GameState::Win) << "the last opponent of a Hunting match is gone";
}

TEST_F(HeadContactTest, AHeadTouchingABiggerBodyDiesLeavingAllItsCubesLoose) {
  Train& big = MakeTrain({8, 6}, {0, 0, 0});
  Train& small = MakeTrain({4, 3}, {6, 0, 0});
  const auto smallCubes = CubesOf(small);
  // The 4 hits a body cube of level 6. Unlike head to head, the bigger train gains nothing.
  small.HeadCube->OnHeadHitOtherCube(*big.Item(1));
  EXPECT_EQ(Levels(big), (std::vector<int>{8, 6}));
  for (const auto& c : smallCubes) {
    EXPECT_FALSE(c->train);
    EXPECT_NE(c->State, CubeState::InPool);
  }
  EXPECT_EQ(gm->KillNumber, 0) << "no kill for an opponent";
}

// Two killing touches in one step (a boss and a bigger cube, say) end the train once.
TEST_F(HeadContactTest, ATrainDiesOnce) {
  Train& mine = MakeTrain({4, 2}, {0, 0, 0}, 0.0f, 0, /*mine=*/true);
  gm->Stage = GameState::Running;
  engine::LogCapture log;
  mine.Die(true);
  // The second call must change nothing; ending the match again would be logged as an error.
  mine.Die(false);
  EXPECT_EQ(gm->Stage, GameState::Die);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "EndGame but Stage"));
  EXPECT_EQ(roster->saveMyLevel, (std::vector<int>{4, 2}));
}

TEST_F(HeadContactTest, AShieldedHeadBouncesOffABiggerCube) {
  Train& big = MakeTrain({8}, {0, 0, 0});
  Train& small = MakeTrain({4}, {6, 0, 0});
  small.IsImmortal = true;
  small.ChangeDirect({-1, 0, 0});
  // The 4 meets an 8, which would kill it without the shield.
  small.HeadCube->OnHeadHitOtherCube(*big.HeadCube);
  EXPECT_TRUE(small.PushingBack());
  EXPECT_FALSE(small.Dead());
}

// Through the physics: two trains of equal heads drive into each other.
TEST_F(HeadContactTest, TwoEqualHeadsBothBounce) {
  Train& a = MakeTrain({3, 1}, {-1.5f, 0, 0}, 90.0f);
  Train& b = MakeTrain({3, 2}, {1.5f, 0, 0}, -90.0f);
  a.ChangeDirect({1, 0, 0});
  b.ChangeDirect({-1, 0, 0});
  bool bothPushed = false;
  // The heads start 3 units apart and close at 3 units/s each, so they meet within about half a
  // second, inside the 60 frames.
  for (int frame = 0; frame < 60 && !bothPushed; ++frame) {
    RunFrames(1);
    bothPushed = a.PushingBack() && b.PushingBack();
  }
  EXPECT_TRUE(bothPushed);
  EXPECT_FALSE(a.Dead());
  EXPECT_FALSE(b.Dead());
  ASSERT_NE(ui->BubbleOver(a), nullptr);
  EXPECT_EQ(ui->BubbleOver(a)->type, EmojiType::Stun);
}

// Through the physics: the trigger ahead of the head opens its mouth before it eats.
TEST_F(HeadContactTest, TheEatTriggerPlaysTheEatFaceAheadOfAnEatableCube) {
  Train& train = MakeTrain({3}, {0, 0, 0});
  Cube& food = pool->SpawnCube(2, -1, false, {0, 0, 1.2f}, {});
  train.ChangeDirect({0, 0, 1});
  bool ate = false, openedFirst = false;
  for (int frame = 0; frame < 40 && !ate; ++frame) {
    RunFrames(1);
    // The check on the food's train matters: a face seen after the bite would not show that the
    // mouth opened first.
    if (train.HeadCube->animator->IsPlaying("Eat") && !food.train) openedFirst = true;
    // The food has no skin, so eating it may leave it pooled with a replacement in the train; both
    // outcomes count.
    ate = food.train.Get() == &train || food.State == CubeState::InPool;
  }
  EXPECT_TRUE(openedFirst);
  EXPECT_TRUE(ate);
}

TEST_F(HeadContactTest, TheBossKillsAMovingTrainWithADropAndLeavesAShieldedOne) {
  Train& moving = MakeTrain({3, 2}, {0, 0, 0});
  Train& shielded = MakeTrain({3}, {0, 0, 4});
  Train& standing = MakeTrain({2}, {0, 0, -4});
  shielded.IsImmortal = true;
  moving.ChangeDirect({0, 0, 0.001f});
  // At 0.01 units/s it drifts about 0.05 units in 4.5 s and so stays in the boss's path.
  moving.Speed = 0.01f;  // running, barely moving
  const auto movingCubes = CubesOf(moving);
  const engine::Ref<Cube> standingHead(standing.Item(0));
  const engine::Ref<Train> movingRef(&moving), shieldedRef(&shielded), standingRef(&standing);
  BigCubeBoss* boss = roster->CreateBigBoss(10.0f, 1.0f);
  ASSERT_NE(boss, nullptr);
  // Straight through the three, along z.
  boss->Run(10.0f, 1.0f, {0.0f, 1.0f});
  RunSeconds(4.5);
  EXPECT_FALSE(movingRef);
  EXPECT_EQ(movingCubes[0]->State, CubeState::InPool) << "the boss takes the head";
  EXPECT_FALSE(movingCubes[1]->train);
  EXPECT_NE(movingCubes[1]->State, CubeState::InPool);
  EXPECT_TRUE(shieldedRef);
  EXPECT_FALSE(standingRef);
  EXPECT_EQ(standingHead->State, CubeState::InPool);
  EXPECT_FALSE(boss->Object().IsOn()) << "back in the pool at the end of its run";
}

}  // namespace
