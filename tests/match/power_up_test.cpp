/*
 * Checks boosts, shields, magnets, hammers and coin boxes from activation to expiry, including how
 * they overlap. The fixture installs one settings row with known durations, and the tests step the
 * game clock to either side of the resulting end times. Besides the train's own state they watch
 * the object pool, since each effect has to be handed back when its power-up ends. Boosts need a
 * train that is already moving, so most tests begin with one that is running. The last test reads
 * the same events back from the trace file.
 */
#include "match_fixture.hpp"

#include "config/coin_reward_base_sheet.hpp"
#include "config/item_setting_sheet.hpp"
#include "content/speed_up_fx_catalog.hpp"
#include "match/match_trace.hpp"
#include "tests/support/json_lines.hpp"
#include "engine/pool/object_pool.hpp"
#include "profile/user_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using test::MatchFixture;

// Durations in seconds, except X_SPEED, which multiplies the normal speed: 3 becomes 6.
constexpr float SPEED_UP = 2.0f, COOLDOWN = 3.0f, ITEM_SPEED_UP = 4.0f, X_SPEED = 2.0f;
constexpr float IMMORTAL = 5.0f, MAGNET = 4.0f, HAMMER = 3.0f;

class PowerUpTest : public MatchFixture {
 protected:
  // The settings table is shared by all trains, so it is replaced as a whole before a test builds
  // its first one.
  PowerUpTest() {
    auto row = std::make_shared<ItemSettingSheet>();
    row->speedUpTime = SPEED_UP;
    row->speedUpTimeCooldown = COOLDOWN;
    row->speedUpItemTime = ITEM_SPEED_UP;
    row->speedUpXNumber = X_SPEED;
    row->immortalTime = IMMORTAL;
    row->magnetTime = MAGNET;
    row->hammerTime = HAMMER;
    ItemSettingSheet::Dictionary sheet;
    sheet.Insert(0, row);
    ItemSettingSheet::SetDictionary(std::move(sheet));
  }

  /// A train already moving along +z from `pos`.
  Train& Running(const std::vector<int>& levels, glm::vec3 pos, bool mine = false, int skin = 0) {
    // MakeTrain returns a standing train, which would refuse a boost; the change of direction sets
    // it going. The trail template has to be in place before the first boost.
    Train& train = MakeTrain(levels, pos, 0.0f, skin, mine);
    train.normalspeedUpFxTemplate = trail;
    train.ChangeDirect({0, 0, 1});
    return train;
  }
  double Now() { return Clock().GameTime(); }
  // Counts the direct children that carry a particle effect, so two trails left on the train would
  // show as 2.
  static int Trails(const Train& train) {
    int count = 0;
    for (std::size_t i = 0; i < train.Object().ChildCount(); ++i)
      if (train.Object().Child(i)->Find<engine::ParticleEffect>()) ++count;
    return count;
  }
  engine::ObjectPool& Pool() { return engine::ObjectPool::Of(Engine()); }

  engine::Template<engine::ParticleEffect> trail = SpeedUpFxTemplate(SpeedUpFxCatalog().front());
};

TEST_F(PowerUpTest, ATapIsRefusedDuringTheCooldownAnItemIsNotAndRestartsIt) {
  Train& standing = MakeTrain({2}, {-6, 0, 0});
  standing.ActiveSpeedUp(false);
  standing.ActiveSpeedUp(true);
  EXPECT_EQ(standing.Speed, 0.0f) << "a standing train cannot be boosted";
  EXPECT_TRUE(standing.CanSpeedUp());

  Train& train = Running({3}, {0, 0, 0}, /*mine=*/true);
  train.ActiveSpeedUp(false);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f * X_SPEED);
  EXPECT_TRUE(ui->CooldownShown());
  EXPECT_FLOAT_EQ(ui->CooldownActiveTime(), SPEED_UP);
  const double end = train.speedUpEndTime;
  // The end time covers boost and cooldown together, 2 + 3 = 5 s from now. It is the end of the
  // lock, not of the higher speed.
  EXPECT_NEAR(end, Now() + SPEED_UP + COOLDOWN, 1e-6);

  // At 2.3 s the boost has ended, while 2.7 s of the lock remain for the refused tap below.
  RunSeconds(SPEED_UP + 0.3);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f) << "the boost is over";
  EXPECT_FALSE(train.speedUpFx);
  EXPECT_EQ(Trails(train), 0) << "the trail went back to the pool";
  EXPECT_EQ(Pool().ActiveCount(trail), 0u);

  train.ActiveSpeedUp(false);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f) << "a tap during the cooldown does nothing";
  // Compared exactly: a refused tap must not move the end time at all.
  EXPECT_EQ(train.speedUpEndTime, end);

  train.ActiveSpeedUp(true);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f * X_SPEED) << "an item boosts during the cooldown";
  // An item starts a new lock of 4 + 3 = 7 s, whatever was left of the old one.
  EXPECT_NEAR(train.speedUpEndTime, Now() + ITEM_SPEED_UP + COOLDOWN, 1e-6) << "and restarts it";

  RunSeconds(ITEM_SPEED_UP + COOLDOWN + 0.3);
  EXPECT_TRUE(train.CanSpeedUp());
  train.ActiveSpeedUp(false);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f * X_SPEED) << "after the cooldown a tap boosts again";
}

TEST_F(PowerUpTest, BoostsInARowLeaveOneTrailAndNoneWhenTheyEnd) {
  Train& train = Running({3}, {0, 0, 0});
  // The boosts start 0.5 s apart and last 4 s each, so they overlap; each new one must replace the
  // trail before it.
  for (int i = 0; i < 3; ++i) {
    train.ActiveSpeedUp(true);
    RunSeconds(0.5);
  }
  EXPECT_EQ(Trails(train), 1);
  RunSeconds(ITEM_SPEED_UP + 0.3);
  EXPECT_EQ(Trails(train), 0);
  // Boosts from items draw their trail from this template, not from the one used for taps.
  EXPECT_EQ(Pool().ActiveCount(resource.speedUpByItemFxTemplate), 0u);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f);
}

TEST_F(PowerUpTest, PausingAndABoostLeaveEachOtherAlone) {
  Train& train = Running({3}, {0, 0, 0});
  train.ActiveSpeedUp(false);
  train.SetPaused(true);
  EXPECT_EQ(train.Speed, 0.0f);
  // The boost runs out at 2 s, during the pause. Resuming must then give the normal 3, not the
  // boosted 6.
  RunSeconds(SPEED_UP + 0.3);
  EXPECT_EQ(train.Speed, 0.0f) << "the boost's end does not start a paused train";
  train.SetPaused(false);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f);

  // With the 2.3 s already gone this makes 5.3 s, past the 5 s lock, so the next tap is accepted.
  RunSeconds(COOLDOWN);
  train.ActiveSpeedUp(false);
  train.SetPaused(true);
  train.SetPaused(false);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f * X_SPEED) << "resuming keeps a boost that still runs";
  RunSeconds(SPEED_UP + 0.3);
  EXPECT_FLOAT_EQ(train.Speed, 3.0f);
}

TEST_F(PowerUpTest, ShieldUpgradesLengthenThePlayersShieldWhichFadesOverItsLastSeconds) {
  // The third entry belongs to the shield. Level 3 adds 6 s to the sheet's 5, giving the 11 s
  // checked below.
  UserData::Cache().skillUpgrade = {0, 0, 3};
  Train& train = Running({3}, {0, 0, 0}, /*mine=*/true);
  const double start = Now();
  EXPECT_FLOAT_EQ(train.ActiveImmortal(), 11.0f);
  ASSERT_TRUE(train.shield);
  auto* renderer = train.shield->Find<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The fallback of -1 cannot be mistaken for an opacity, so a missing property fails the checks.
  auto opacity = [&] { return renderer->PrivateMaterial(1).FloatValue("_Opacity", -1.0f); };

  // Each wait is worked out from the start time, so rounding to whole frames does not add up from
  // one check to the next.
  RunSeconds(5.9 - (Now() - start));
  EXPECT_FLOAT_EQ(opacity(), 1.0f) << "fully opaque for its first 6 s";
  RunSeconds(8.5 - (Now() - start));
  // The fade runs from 6 s to 11 s; at 8.5 s it is halfway, hence 0.5.
  EXPECT_NEAR(opacity(), 0.5f, 0.02f);
  RunSeconds(10.9 - (Now() - start));
  EXPECT_TRUE(train.IsImmortal);
  RunSeconds(0.3);
  EXPECT_FALSE(train.IsImmortal);
  EXPECT_FALSE(train.shield);
  EXPECT_EQ(Pool().ActiveCount(train.shieldTemplate), 0u);
}

TEST_F(PowerUpTest, AnOpponentsBonusIsTwoFourOrSixSeconds) {
  Train& opponent = Running({3}, {0, 0, 0});
  std::set<float> seen;
  // 180 draws in all, enough to meet each of the three values; comparing whole sets also rules out
  // any other.
  for (int i = 0; i < 60; ++i)
    for (SkillType skill : {SkillType::Hammer, SkillType::Magnet, SkillType::Shield}) seen.insert(opponent.GetBonusTime(skill));
  EXPECT_EQ(seen, (std::set<float>{2.0f, 4.0f, 6.0f}));
}

TEST_F(PowerUpTest, AShorterBonusNeverCutsARunningShieldOrMagnetShort) {
  UserData::Cache().skillUpgrade = {0, 3, 3};
  Train& train = Running({3}, {0, 0, 0}, /*mine=*/true);
  train.ActiveImmortal();
  train.ActiveMagnet();
  const double shieldEnd = train.ImmortalEndTime, magnetEnd = train.MagnetEndTime;
  RunSeconds(1.0);
  // Without upgrades a new shield would last 5 s, while the running one still has about 10 s.
  UserData::Cache().skillUpgrade = {0, 0, 0};
  EXPECT_NEAR(train.ActiveImmortal(), shieldEnd - Now(), 1e-4) << "the time left, not the shorter new window";
  train.ActiveMagnet();
  EXPECT_EQ(train.ImmortalEndTime, shieldEnd);
  EXPECT_EQ(train.MagnetEndTime, magnetEnd);
  // About 6.3 s after activation both plain windows, 5 s and 4 s, would be over; the upgraded ones
  // still run.
  RunSeconds(IMMORTAL + 0.3);
  EXPECT_TRUE(train.IsImmortal);
  EXPECT_TRUE(train.magnetTransform);
}

// The cubes lie to the side of the train's path along x = 0, so it takes the magnet to bring them
// to the head.
TEST_F(PowerUpTest, AMagnetPullsSmallerLooseCubesAndNeverABiggerOne) {
  Train& train = Running({3}, {0, 0, 0});
  Cube& smaller = pool->SpawnCube(2, -1, false, {1.5f, 0, 1.0f}, {});
  Cube& equal = pool->SpawnCube(3, -1, false, {-1.5f, 0, 1.0f}, {});
  Cube& bigger = pool->SpawnCube(6, -1, false, {1.2f, 0, 2.0f}, {});
  const glm::vec3 biggerAt = bigger.GetTransform().Position();
  train.ActiveMagnet();
  RunSeconds(1.0);
  // Eaten: each was swapped for a cube of the train's skin, and the equal one merged.
  EXPECT_EQ(smaller.State, CubeState::InPool);
  EXPECT_EQ(equal.State, CubeState::InPool);
  // The equal 3 merges with the head into a 4, and the 2 follows as its body.
  EXPECT_EQ(Levels(train), (std::vector<int>{4, 2}));
  EXPECT_FALSE(bigger.train);
  EXPECT_NEAR(glm::distance(bigger.GetTransform().Position(), biggerAt), 0.0f, 1e-4f);
}

TEST_F(PowerUpTest, AHammerKillsAnUnshieldedHeadAndLeavesAShieldedOneAlone) {
  gm->Stage = GameState::Running;
  // The hammerer's 4 is below both heads of 6, so the kill comes from the hammer and not from a
  // higher level.
  Train& hammerer = MakeTrain({4}, {0, 0, 0}, 0.0f, 0, /*mine=*/true);
  Train& shielded = MakeTrain({6, 5}, {1.0f, 0, 0});
  Train& bare = MakeTrain({6, 5}, {-1.0f, 0, 0});
  MakeTrain({7}, {20, 0, 20});  // keeps the match going after a kill
  shielded.IsImmortal = true;
  const engine::Ref<Train> shieldedRef(&shielded), bareRef(&bare);
  // Held apart from the train, because the head cube outlives it and is checked in flight below.
  const engine::Ref<Cube> bareHead(bare.Item(0));
  hammerer.ActiveHammer();
  RunFrames(2);
  ASSERT_TRUE(shieldedRef);
  EXPECT_EQ(Levels(shielded), (std::vector<int>{6, 5})) << "a shielded head takes no blow";
  EXPECT_FALSE(bareRef);
  EXPECT_EQ(gm->KillNumber, 1);
  ASSERT_TRUE(bareHead);
  RunSeconds(0.1);
  // The cube began at x = -1 with the hammerer at 0, so a smaller x means it is moving outwards.
  EXPECT_LT(bareHead->GetTransform().Position().x, -1.05f) << "the head cube is flung away from the hub";
}

TEST_F(PowerUpTest, ItemsBoostMagnetiseAndShieldThroughTakeItem) {
  struct Case {
    ItemType type;
    bool (*active)(const Train&);
  };
  const Case cases[] = {
      {ItemType::SpeedUp, [](const Train& t) { return t.SpeedingUp() && t.Speed > 3.5f; }},
      {ItemType::Magnet, [](const Train& t) { return static_cast<bool>(t.magnetTransform); }},
      {ItemType::Shield, [](const Train& t) { return t.IsImmortal && static_cast<bool>(t.shield); }},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(ItemTypeName(c.type));
    // The first train is the player's, the others are opponents, set 10 units apart so that they
    // do not meet.
    Train& train = Running({3}, {x, 0, 0}, /*mine=*/x == 0.0f);
    x += 10.0f;
    train.TakeItem(c.type);
    EXPECT_TRUE(c.active(train));
    if (train.IsMyTrain()) {
      EXPECT_EQ(Pool().ActiveCount(train.takeItemFxTemplate), 1u) << "the player sees the take";
    }
    // The longest window is the shield's 5 s with a bonus of 6 s.
    RunSeconds(IMMORTAL + 6.0 + 0.3);  // past every window, the largest bonus included
    EXPECT_FALSE(c.active(train));
  }
  EXPECT_EQ(Pool().ActiveCount(roster->MyTrain->takeItemFxTemplate), 0u) << "the take effect played and went back";
}

// A coin box pays the player the sheet's coins a moment after the pick-up; a second box
// within that moment replaces the first award; an opponent's box pays nothing.
TEST_F(PowerUpTest, ACoinBoxPaysThePlayerAndAnOpponentsBoxPaysNothing) {
  auto coins = std::make_shared<CoinRewardBaseSheet>();
  coins->coinItem = 25;
  CoinRewardBaseSheet::Dictionary sheet;
  sheet.Insert(0, coins);
  CoinRewardBaseSheet::SetDictionary(std::move(sheet));
  ui->Show();  // as a loaded match starts: the display reads the coins per box
  const std::int64_t start = UserData::Cache().Coin();

  Running({3}, {10, 0, 0}).TakeItem(ItemType::BoxCoin);
  // The player's award arrives within 0.3 s further down, so 1.5 s is ample to show that nothing
  // is paid here.
  RunSeconds(1.5);
  EXPECT_EQ(UserData::Cache().Coin(), start);

  Train& mine = Running({3}, {0, 0, 0}, /*mine=*/true);
  mine.TakeItem(ItemType::BoxCoin);
  // Short enough that the first award is still pending when the second box is taken.
  RunSeconds(0.05);
  mine.TakeItem(ItemType::BoxCoin);
  RunSeconds(1.5);
  // One award of 25, not two. Once it is paid, the next box adds its own 25 and the total rises by
  // 50.
  EXPECT_EQ(UserData::Cache().Coin(), start + 25) << "the second box came before the first one paid";
  mine.TakeItem(ItemType::BoxCoin);
  RunSeconds(0.3);
  EXPECT_EQ(UserData::Cache().Coin(), start + 50);
}

TEST_F(PowerUpTest, TheTraceCarriesPickUpsTheirEffectsAndEverySkillFromStartToEnd) {
  // Opened before the train takes its first item, so that the earliest events are recorded too.
  MatchTrace& trace = MatchTrace::Open(Engine(), DataFolder() / "trace.jsonl");
  Train& train = Running({3, 2}, {0, 0, 0}, /*mine=*/true);
  for (ItemType type : {ItemType::X2, ItemType::BoxCoin, ItemType::SpeedUp, ItemType::Magnet, ItemType::Shield})
    train.TakeItem(type);
  train.ActiveSkill(SkillType::Hammer);
  // Runs past the longest window, 11 s, so that the end events are written as well.
  RunSeconds(IMMORTAL + 6.0 + 0.3);
  // Written out before the file is read back below.
  trace.Flush();

  std::vector<std::string> seen;
  for (const auto& line : test::ReadJsonLines(DataFolder() / "trace.jsonl")) {
    // Joins the event with its type and skill, where present, into one phrase such as "skill_end
    // Magnet".
    std::string what = line.at("event").get<std::string>();
    if (line.contains("type")) what += " " + line.at("type").get<std::string>();
    if (line.contains("skill")) what += " " + line.at("skill").get<std::string>();
    seen.push_back(what);
  }
  const auto has = [&seen](const std::string& what) { return std::find(seen.begin(), seen.end(), what) != seen.end(); };
  // Tests for presence only; neither the order nor the number of events matters here.
  for (const char* what : {"item X2", "item_effect X2", "level", "item BoxCoin", "item_effect BoxCoin", "item SpeedUp",
                           "speed_up", "speed_up_end", "item Magnet", "skill Magnet", "skill_end Magnet", "item Shield",
                           "skill Shield", "skill_end Shield", "skill Hammer", "skill_end Hammer"})
    EXPECT_TRUE(has(what)) << what;
}

}  // namespace
