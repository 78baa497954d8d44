/*
 * Exercises the player's profile record: coins, skills, skins, effects, try values, counters per
 * mode and time offsets. A test changes the record through its methods, then compares the stored
 * fields with what reached the outside through hooks, which the fixture gathers in events,
 * coinTotals and badgeCalls. Those lists grow during a test, so a test that checks several steps
 * clears them in between. Held-back coin events, try values and hooks are reached through static
 * members of UserData, not through one record. Many tables run on a single record, so the order of
 * their rows is part of the expectation.
 */
#include "profile/user_data.hpp"

#include "engine/core/log.hpp"
#include "profile/coin_reason.hpp"
#include "tests/profile/profile_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

using engine::LogCapture;
using engine::LogLevel;

class UserDataTest : public test::ProfileFixture {
 protected:
  // GoogleTest builds a new fixture object for each test, so this initialiser runs again before
  // each test body, and before SetUp.
  UserData& profile = InitedProfile();
};

TEST_F(UserDataTest, AddCoinChangesTheTotalTellsTheCounterAndLogsOneResourcesEvent) {
  // The total carries over from row to row: 0 + 50 = 50, 50 - 30 = 20, 20 + 0 = 20, 20 - 25 = -5.
  // Coins may therefore go negative. Only a positive change counts as "in"; zero is reported as
  // "out", and r_a holds the amount without its sign.
  struct Case {
    std::int64_t number;
    std::string why;
    std::int64_t total;
    const char* event;
  };
  const Case cases[] = {
      {50, "EndGame", 50, "resources: r_type=coin r_io=in r_a=#50 r_w=EndGame"},
      {-30, CoinReason::BuySkill(SkillType::Hammer), 20, "resources: r_type=coin r_io=out r_a=#30 r_w=BuySkillHammer"},
      {0, CoinReason::Upgrade(SkillType::Shield), 20, "resources: r_type=coin r_io=out r_a=#0 r_w=UpgradeShield"},
      {-25, "BuySpeedUpFx", -5, "resources: r_type=coin r_io=out r_a=#25 r_w=BuySpeedUpFx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Cleared per row so that the equality checks below also catch a second event or a second
    // counter call.
    events.clear();
    coinTotals.clear();
    LogCapture log;
    profile.AddCoin(c.number, c.why);
    EXPECT_EQ(profile.Coin(), c.total);
    EXPECT_EQ(coinTotals, std::vector<std::int64_t>{c.total});
    EXPECT_EQ(events, std::vector<std::string>{c.event});
    // The log line keeps the sign that the event splits off into r_io: "AddCoin -30
    // BuySkillHammer" against r_a=#30.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AddCoin " + std::to_string(c.number) + " " + c.why));
  }
}

// Analytics groups coin changes by these texts: they are fixed once shipped.
TEST(CoinReasonTest, EveryReasonIsItsShippedText) {
  // The left side is a std::string so that the constants and the reasons built by BuySkill and
  // Upgrade fit in one array.
  const std::pair<std::string, std::string_view> reasons[] = {
      {std::string(CoinReason::END_GAME), "EndGame"},
      {std::string(CoinReason::END_GAME_X_COIN), "EndGameXCoin"},
      {std::string(CoinReason::DAILY_REWARD), "DailyReward"},
      {std::string(CoinReason::IDLE_REWARD), "IdleReward"},
      {std::string(CoinReason::LUCKY_WHEEL), "LuckyWheel"},
      {std::string(CoinReason::COIN_PACK), "CoinPack"},
      {std::string(CoinReason::IN_GAME_ITEM), "InGameItem"},
      {std::string(CoinReason::BUY_SKIN), "BuySkin"},
      {std::string(CoinReason::BUY_SPEED_UP_FX), "BuySpeedUpFx"},
      {std::string(CoinReason::CHEAT), "Cheat"},
      {CoinReason::BuySkill(SkillType::Hammer), "BuySkillHammer"},
      {CoinReason::BuySkill(SkillType::Magnet), "BuySkillMagnet"},
      {CoinReason::BuySkill(SkillType::Shield), "BuySkillShield"},
      {CoinReason::Upgrade(SkillType::Hammer), "UpgradeHammer"},
      {CoinReason::Upgrade(SkillType::Magnet), "UpgradeMagnet"},
      {CoinReason::Upgrade(SkillType::Shield), "UpgradeShield"},
  };
  for (const auto& [reason, text] : reasons) EXPECT_EQ(reason, text);
}

TEST_F(UserDataTest, HeldBackCoinsReachAnalyticsAsOneEventPerReasonWhenPushed) {
  // Holding back delays only the analytics event. The total and the counter follow at once: 5,
  // then 5 - 2 = 3, then 3 + 7 = 10.
  profile.AddCoin(5, CoinReason::IN_GAME_ITEM, true);
  profile.AddCoin(-2, "LuckyWheel", true);
  profile.AddCoin(7, CoinReason::IN_GAME_ITEM, true);
  EXPECT_EQ(profile.Coin(), 10);
  EXPECT_EQ(coinTotals, (std::vector<std::int64_t>{5, 3, 10}));
  EXPECT_TRUE(events.empty());

  // The two InGameItem changes merge into 5 + 7 = 12, while LuckyWheel keeps its own event of 2
  // going out.
  UserData::PushDelayCoinLog();
  EXPECT_EQ(events, (std::vector<std::string>{"resources: r_type=coin r_io=in r_a=#12 r_w=InGameItem",
                                              "resources: r_type=coin r_io=out r_a=#2 r_w=LuckyWheel"}));
  // A second push must send nothing, which shows that the first one emptied the held-back amounts.
  events.clear();
  UserData::PushDelayCoinLog();
  EXPECT_TRUE(events.empty());
}

TEST_F(UserDataTest, AnAnalyticsErrorIsLoggedAndNeitherUndoesTheCoinsNorStopsTheOtherReasons) {
  // A copy of the fixture's hook, taken before it is replaced. Capturing the hook by reference
  // instead would make the wrapper call itself.
  auto record = UserData::Hooks().LogEvent;
  UserData::Hooks().LogEvent = [record](std::string_view name, std::vector<ProfileEventParameter> parameters) {
    // Relies on the reason being the last parameter and a string, as r_w is in the event texts
    // above.
    if (std::get<std::string>(parameters.back().value) == "EndGame") throw std::runtime_error("analytics down");
    record(name, std::move(parameters));
  };
  LogCapture log;
  profile.AddCoin(40, "EndGame");
  EXPECT_EQ(profile.Coin(), 40);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "analytics down"));

  // Both reasons wait for one push. The EndGame event throws, yet InGameItem must still be sent,
  // and the total stays 40 + 1 + 2 = 43.
  profile.AddCoin(1, "EndGame", true);
  profile.AddCoin(2, "InGameItem", true);
  UserData::PushDelayCoinLog();
  EXPECT_EQ(events, (std::vector<std::string>{"resources: r_type=coin r_io=in r_a=#2 r_w=InGameItem"}));
  EXPECT_EQ(profile.Coin(), 43);
}

TEST_F(UserDataTest, CoinsStopAtTheLimitsOfTheirType) {
  // Signed overflow is undefined in C++, so the sum has to be clamped, not wrapped: MAX - 1 plus
  // 10 gives MAX, and min + 1 minus 10 gives min.
  constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
  profile.AddCoin(MAX - 1, "Cheat");
  profile.AddCoin(10, "Cheat");
  EXPECT_EQ(profile.Coin(), MAX);
  profile.coin = std::numeric_limits<std::int64_t>::min() + 1;
  profile.AddCoin(-10, "Cheat");
  EXPECT_EQ(profile.Coin(), std::numeric_limits<std::int64_t>::min());
}

TEST_F(UserDataTest, SkillStockNeverDropsBelowZero) {
  struct Case {
    SkillType skill;
    std::int32_t add;
    std::int32_t stock;
  };
  // Rows build on each other. Hammer starts at 1, so adding 3 gives 4, and the last row would
  // overflow from 4 and stops at the maximum. Shield goes to 0 on -1 and then to 2 on +2, so the
  // part cut off at zero is not remembered as a debt.
  const Case cases[] = {
      {SkillType::Hammer, 3, 4},
      {SkillType::Magnet, -5, 0},
      {SkillType::Shield, -1, 0},
      {SkillType::Shield, 2, 2},
      {SkillType::Hammer, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) {
    LogCapture log;
    profile.AddSkillNumber(c.skill, c.add);
    EXPECT_EQ(profile.GetSkillNumber(c.skill), c.stock) << SkillTypeName(c.skill) << " " << c.add;
    // The log shows the change that was asked for, not the one applied: Magnet logs -5 although
    // its stock ends at 0.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Add skill " + std::string(SkillTypeName(c.skill)) + ": " +
                                                 std::to_string(c.add)));
  }
  profile.IncSkillUpgrade(SkillType::Magnet);
  profile.IncSkillUpgrade(SkillType::Magnet);
  EXPECT_EQ(profile.GetSkillUpgrade(SkillType::Magnet), 2);
  EXPECT_EQ(profile.GetSkillUpgrade(SkillType::Hammer), 0);
}

TEST_F(UserDataTest, AnIndexOutsideTheArraysReadsZeroAndChangesNothing) {
  // One value past the last valid index and one below the first, so both ends of the range check
  // are covered.
  const auto bad = static_cast<SkillType>(3);
  const auto badMode = static_cast<GameMode>(-1);
  // A full copy, so the comparisons below can show that no entry moved, not just that the bad
  // index reads zero.
  const UserData before = profile;
  LogCapture log;
  profile.AddSkillNumber(bad, 5);
  profile.IncSkillUpgrade(bad);
  profile.IncEndGameCount(badMode);
  EXPECT_FALSE(profile.SetHighestCube(badMode, 9));
  EXPECT_EQ(profile.GetSkillNumber(bad), 0);
  EXPECT_EQ(profile.GetSkillUpgrade(bad), 0);
  EXPECT_EQ(profile.GetEndGameCount(badMode), 0);
  EXPECT_EQ(profile.GetHighestCube(badMode), 0);
  EXPECT_EQ(profile.skillNumber, before.skillNumber);
  EXPECT_EQ(profile.skillUpgrade, before.skillUpgrade);
  EXPECT_EQ(profile.endCount, before.endCount);
  EXPECT_EQ(profile.highestCube, before.highestCube);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skillNumber has no entry 3"));

  // A record that was never initialised has no entries at all: ignored the same way.
  UserData fresh = Quilnar::LocalData::NewT<UserData>();
  fresh.AddSkillNumber(SkillType::Hammer, 1);
  fresh.IncEndGameCount(GameMode::Hunting);
  EXPECT_EQ(fresh.GetSkillNumber(SkillType::Hammer), 0);
  EXPECT_TRUE(fresh.skillNumber.empty() && fresh.endCount.empty());
}

TEST_F(UserDataTest, SkinGrantsStoreEachValidIdOnceAndTagOnlyWhenAsked) {
  struct Case {
    std::int32_t id;
    bool withNewTag;
    bool granted;
  };
  // Ids 0, -1 and TOTAL_SKIN fall outside the range that can be granted. The second grant of 5
  // asks for a tag but is refused, so 5 must not appear among the tags either.
  const Case cases[] = {{0, true, false},  {-1, true, false}, {TOTAL_SKIN, true, false}, {19, true, true},
                        {5, false, true},  {5, true, false},  {19, false, false},        {1, true, true}};
  for (const Case& c : cases) EXPECT_EQ(profile.SetOwnedSkin(c.id, c.withNewTag), c.granted) << c.id;
  // Ids are kept in the order they were granted, not sorted. The badge is told twice, once for
  // each grant that added a tag (19 and 1).
  EXPECT_EQ(profile.ownedSkin, (std::vector<std::int32_t>{19, 5, 1}));
  EXPECT_EQ(profile.newSkinTag, (std::vector<std::int32_t>{19, 1}));
  EXPECT_EQ(badgeCalls, 2);

  // Id 0 counts as owned although it is not in the list and cannot be granted.
  for (const std::int32_t id : {0, 1, 5, 19}) EXPECT_TRUE(profile.GetOwnedSkin(id)) << id;
  for (const std::int32_t id : {-1, 2, TOTAL_SKIN, 99}) EXPECT_FALSE(profile.GetOwnedSkin(id)) << id;
  // An id beyond the count is not owned even if a list holds it.
  profile.ownedSkin.push_back(TOTAL_SKIN);
  EXPECT_FALSE(profile.GetOwnedSkin(TOTAL_SKIN));
}

TEST_F(UserDataTest, EffectGrantsFollowTheSameRulesWithoutTags) {
  EXPECT_FALSE(profile.SetOwnedFx(0));
  EXPECT_FALSE(profile.SetOwnedFx(TOTAL_FX));
  // TOTAL_FX - 1 is the highest id that can be granted; the repeat on the next line is refused as
  // a duplicate.
  EXPECT_TRUE(profile.SetOwnedFx(TOTAL_FX - 1));
  EXPECT_FALSE(profile.SetOwnedFx(TOTAL_FX - 1));
  EXPECT_EQ(profile.ownedFx, std::vector<std::int32_t>{TOTAL_FX - 1});
  EXPECT_TRUE(profile.GetOwnedFx(TOTAL_FX - 1));
  EXPECT_FALSE(profile.GetOwnedFx(3));
  EXPECT_TRUE(profile.newSkinTag.empty());
  EXPECT_EQ(badgeCalls, 0);
}

TEST_F(UserDataTest, NotOwnedSkinsAreListedAscendingAsTheyAreRead) {
  // With a total of 6 the candidates are 1 to 5, since 0 is always owned. Owning 4 and 2 leaves 1,
  // 3, 5, and granting 3 leaves 1, 5.
  totalSkin = 6;
  profile.SetOwnedSkin(4);
  profile.SetOwnedSkin(2);
  auto notOwned = profile.GetNotOwnedSkinIds();
  // Copied through begin and end, so the test asks only for something that can be iterated, not
  // for a particular container.
  EXPECT_EQ(std::vector<std::int32_t>(notOwned.begin(), notOwned.end()), (std::vector<std::int32_t>{1, 3, 5}));
  profile.SetOwnedSkin(3);
  auto later = profile.GetNotOwnedSkinIds();
  EXPECT_EQ(std::vector<std::int32_t>(later.begin(), later.end()), (std::vector<std::int32_t>{1, 5}));
}

TEST_F(UserDataTest, ATryValueOverridesTheSelectionUntilOneIsSelectedOrTheTriesAreReset) {
  profile.SetSkinId(3);
  profile.SetSpeedUpFxId(2);
  UserData::SetTrySkin(7);
  UserData::SetTrySpeedUpFx(9);
  EXPECT_EQ(profile.SkinId(), 7);
  EXPECT_EQ(profile.SpeedUpFxId(), 9);
  // The try value hides the selection from SkinId() but leaves the stored field alone, so ending
  // the try brings 3 back.
  EXPECT_EQ(profile.skinId, 3);

  profile.SetSkinId(4);  // selecting a skin ends the skin's try only
  EXPECT_EQ(profile.SkinId(), 4);
  EXPECT_EQ(UserData::State().trySkinId, UserData::NO_TRY);
  EXPECT_EQ(profile.SpeedUpFxId(), 9);

  UserData::SetTrySkin(0);  // the default skin is never "tried"
  EXPECT_EQ(profile.SkinId(), 4);
  UserData::SetTrySkin(8);
  UserData::ResetTrySkinAndFx();
  EXPECT_EQ(profile.SkinId(), 4);
  EXPECT_EQ(profile.SpeedUpFxId(), 2);
  EXPECT_EQ(UserData::State().trySpeedUpFxId, UserData::NO_TRY);
}

TEST_F(UserDataTest, EndCountsAndHighestCubesAreKeptPerMode) {
  profile.IncEndGameCount(GameMode::Survival);
  profile.IncEndGameCount(GameMode::Survival);
  profile.IncEndGameCount(GameMode::Event);
  EXPECT_EQ(profile.GetEndGameCount(GameMode::Hunting), 0);
  EXPECT_EQ(profile.GetEndGameCount(GameMode::Survival), 2);
  EXPECT_EQ(profile.TotalEndGame(), 3);

  struct Case {
    GameMode mode;
    std::int32_t level;
    bool raised;
    std::int32_t stored;
  };
  // Only a strictly higher level raises the record: a second 5 is refused, and so is 0 in a mode
  // that still stands at 0.
  const Case cases[] = {{GameMode::Hunting, 5, true, 5},
                        {GameMode::Hunting, 5, false, 5},
                        {GameMode::Hunting, 3, false, 5},
                        {GameMode::Survival, 7, true, 7},
                        {GameMode::Event, 0, false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(profile.SetHighestCube(c.mode, c.level), c.raised) << GameModeName(c.mode) << " " << c.level;
    EXPECT_EQ(profile.GetHighestCube(c.mode), c.stored);
  }
  // The overall value is the highest of the modes: max(5, 7, 0) = 7.
  EXPECT_EQ(profile.HighestCube(), 7);
}

TEST_F(UserDataTest, WinStreakNeverDropsBelowZero) {
  // The clamp applies at each step: from 1, -5 gives 0, another -1 stays at 0, and the next win
  // counts from 0 to 1.
  const std::pair<std::int32_t, std::int32_t> steps[] = {{1, 1}, {1, 2}, {0, 2}, {-1, 1}, {-5, 0}, {-1, 0}, {1, 1}};
  for (const auto& [change, streak] : steps) {
    profile.AddWinStreak(change);
    EXPECT_EQ(profile.winStreak, streak) << change;
  }
  profile.winStreak = 3;
  profile.AddWinStreak(-profile.winStreak);  // a reset
  EXPECT_EQ(profile.winStreak, 0);
}

TEST_F(UserDataTest, OffsetTimesAreNowMinusTheStoredLocalTicks) {
  using std::chrono::hours;
  using std::chrono::minutes;
  // The offset is measured by a later clock reading than this one, so it is at least two hours;
  // the extra minute in the upper bound leaves room for a slow run.
  profile.claimIdle = (Quilnar::DateTime::Now() - hours(2)).Ticks();
  profile.spinTime = (Quilnar::DateTime::Now() - minutes(5)).Ticks();
  const auto idle = profile.IdleOffsetTime();
  EXPECT_GE(idle, hours(2));
  EXPECT_LT(idle, hours(2) + minutes(1));
  EXPECT_GE(profile.SpinOffsetTime(), minutes(5));
  EXPECT_LT(profile.SpinOffsetTime(), minutes(6));
  // Never claimed: the span reaches back to year 1, so every "long enough" test passes.
  const auto daily = profile.DailyOffsetTime().count();
  // With nothing stored the offset equals the current tick count. Taking it from a later reading
  // leaves just the time between the two calls, which must be under 60 seconds.
  const auto gap = Quilnar::DateTime::Now().Ticks() - daily;
  EXPECT_GE(gap, 0);
  EXPECT_LT(gap, 60 * Quilnar::DateTime::TICKS_PER_SECOND);
}

}  // namespace
