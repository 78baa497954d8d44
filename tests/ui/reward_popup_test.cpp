/*
 * Tests the daily ladder, the idle coins and the lucky wheel against a profile and a clock that
 * the tests control. Claim times are set in the past or future, or the clock is moved on, and a
 * claim is then made through a button or a direct call. Payment is judged by the difference
 * between two snapshots of coins and skills, not by absolute amounts. Events, coin reasons and
 * stored claim times show that the bookkeeping agrees. Popup animations need real seconds to run,
 * which are stepped separately from the wall clock.
 */
#include "content/reward_templates.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "profile/accessibility_settings.hpp"
#include "tests/ui/meta_fixture.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/my_const.hpp"
#include "ui/meta/spin_popup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class RewardPopupTest : public test::MetaFixture {
 protected:
  // Coins and skills taken together, so one comparison also catches a reward paid in the wrong
  // kind. The defaulted operator supplies the == and != used by the checks.
  struct Stock {
    std::int64_t coin;
    std::int32_t hammer, magnet, shield;
    auto operator<=>(const Stock&) const = default;
  };
  // A copy of the stock at this moment, unaffected by later claims. Not to be confused with now,
  // the fixture's clock.
  Stock Now() {
    const UserData& p = Profile();
    return {p.coin, p.GetSkillNumber(SkillType::Hammer), p.GetSkillNumber(SkillType::Magnet),
            p.GetSkillNumber(SkillType::Shield)};
  }
};

TEST_F(RewardPopupTest, TheDailyLadderPaysOneStepPerClaimAndRepeatsDayEight) {
  struct Step {
    std::int64_t coins;
    std::int32_t hammer, magnet, shield;
    int day;
  };
  // Claims 23 h 1 min apart, the bonus (a skip ticket pays the video) on every other one.
  const Step plain[] = {{0, 0, 0, 2, 1}, {500, 0, 0, 0, 2}, {0, 0, 2, 0, 3}, {0, 2, 0, 0, 4},
                        {1000, 0, 0, 0, 5}, {0, 0, 0, 0, 6}, {0, 0, 0, 0, 7}, {1000, 0, 0, 0, 8}, {1000, 0, 0, 0, 8}};
  DailyRewardPopup& popup = OpenFrom(MakeDailyRewardPopupTemplate(kit));
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const bool bonus = i % 2 == 1;
    const Stock before = Now();
    if (bonus) {
      Profile().skipTicket = 1;
      // The bonus button has another name from the sixth claim on, so the odd claims 5 and 7 press
      // ClaimWithCoin.
      ASSERT_TRUE(Press(popup.Object(), i < 5 ? "ClaimX2" : "ClaimWithCoin"));
    } else {
      ASSERT_TRUE(Press(popup.Object(), "Claim"));
    }
    const Stock after = Now();
    const int times = bonus ? 2 : 1;
    // The sixth claim has nothing to double, so its bonus is 1000 coins: 0 * 2 + 1000. The second
    // claim simply doubles, 500 * 2 = 1000. The seventh is an even index and so takes no bonus.
    const std::int64_t extra = bonus && (i == 5 || i == 6) ? 1000 : 0;
    EXPECT_EQ(after.coin - before.coin, plain[i].coins * times + extra);
    EXPECT_EQ(after.hammer - before.hammer, plain[i].hammer * times);
    EXPECT_EQ(after.magnet - before.magnet, plain[i].magnet * times);
    EXPECT_EQ(after.shield - before.shield, plain[i].shield * times);
    EXPECT_EQ(Profile().dailyIndex, i + 1);
    EXPECT_EQ(LabelOf(popup.Object(), "When"), "Tomorrow");
    // Passes if the press is refused or if it lands and changes nothing. It fails when a press
    // lands and the stock moves.
    EXPECT_FALSE(Press(popup.Object(), "Claim") && Now() != after) << "a second claim the same day pays nothing";
    // One minute over the 23-hour wait, so the next claim is allowed. The popup is told to refresh
    // because the clock was moved under it.
    Pass(hours(23) + minutes(1));
    popup.Refresh();
    // From the seventh claim on, the next step is the repeating day 8, and its label must still
    // return to Today once the wait is over.
    if (i >= 6) {
      EXPECT_EQ(LabelOf(popup.Object(), "When"), "Today");
    }
  }
  EXPECT_TRUE(Profile().GetOwnedFx(MyConst::DAILY_REWARD_FX_ID));
  EXPECT_TRUE(Profile().GetOwnedSkin(MyConst::DAILY_REWARD_SKIN_ID));
  // Comparing the whole list proves that the skin was tagged once and nothing else was.
  EXPECT_EQ(Profile().newSkinTag, std::vector<std::int32_t>{MyConst::DAILY_REWARD_SKIN_ID});

  const auto claims = Events("claim_daily_reward");
  ASSERT_EQ(claims.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(claims[static_cast<std::size_t>(i)]["day"], plain[i].day);
    EXPECT_EQ(claims[static_cast<std::size_t>(i)]["bonus"], i % 2 == 1 ? "True" : "False");
  }
  // Every ticket spent must name this popup, just as every coin change must carry the one reason.
  for (const auto& used : Events("use_skip_ticket")) EXPECT_EQ(used["why"], "ClaimDailyReward");
  for (const auto& reason : CoinReasons()) EXPECT_EQ(reason, "DailyReward");
}

TEST_F(RewardPopupTest, ADailyClaimNeedsMoreThanTwentyThreeHoursOnTheLocalClock) {
  struct Case {
    const char* name;
    std::chrono::seconds since;  // negative: the clock was set back before the claim
    bool granted;
  };
  // The limit itself is refused and one second more is granted, so the comparison is strict. A
  // claim time in the future, left by a clock set back, is refused as well.
  for (const Case c : {Case{"exactly 23 h", hours(23), false}, Case{"23 h 1 min", hours(23) + minutes(1), true},
                       Case{"set back a day", -hours(24), false}, Case{"one second more", hours(23) + seconds(1), true}}) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that a granted claim is day 2, worth 500 coins.
    Profile().dailyIndex = 1;
    Profile().claimDaily = Ago(c.since);
    DailyRewardPopup& popup = OpenFrom(MakeDailyRewardPopupTemplate(kit));
    EXPECT_EQ(FindButton(popup.Object(), "Claim")->IsInteractable(), c.granted);
    const std::int64_t coins = Profile().coin;
    // False asks for the plain reward, hence 500 and not 1000.
    popup.ClaimReward(false);  // the rule holds even when the button is bypassed
    EXPECT_EQ(Profile().coin - coins, c.granted ? 500 : 0);
    EXPECT_EQ(Profile().dailyIndex, c.granted ? 2 : 1);
    popup.Close();
    // Lets the closing popup finish before the next case opens another.
    RunRealSeconds(0.4);
  }
}

TEST_F(RewardPopupTest, ADamagedDailyCountStillPaysAStepAndNeverWrapsRound) {
  struct Case {
    std::int32_t stored;
    std::int64_t coins;
    std::int32_t after;
  };
  // A negative count is treated as the start of the ladder: day 1 pays no coins and the count
  // becomes 1. The largest value pays the repeating step and stays put, since adding one would
  // overflow.
  for (const Case c : {Case{-5, 0, 1}, Case{std::numeric_limits<std::int32_t>::max(), 1000,
                                             std::numeric_limits<std::int32_t>::max()}}) {
    Profile().dailyIndex = c.stored;
    // The lowest claim time, as good as never claimed, so the wait cannot be what decides the
    // result.
    Profile().claimDaily = 0;
    const std::int64_t coins = Profile().coin;
    DailyRewardPopup& popup = OpenFrom(MakeDailyRewardPopupTemplate(kit));
    popup.ClaimReward(false);
    EXPECT_EQ(Profile().coin - coins, c.coins) << c.stored;
    EXPECT_EQ(Profile().dailyIndex, c.after) << c.stored;
    popup.Close(false);
    RunFrames(1);
  }
}

TEST_F(RewardPopupTest, ANewProfileCanTakeEveryTimedReward) {
  EXPECT_TRUE(DailyRewardPopup::CanClaim(Profile()));
  EXPECT_TRUE(IdleRewardPopup::ShowRedDot(Profile()));
  EXPECT_TRUE(SpinPopup::CanSpinFree(Profile()));
  // With no earlier claim the time away counts as the full two hours: 120 minutes at 2 coins.
  EXPECT_EQ(IdleRewardPopup::GetReward(Profile()), 240);
}

TEST_F(RewardPopupTest, IdleCoinsGrowTwoAMinuteUpToTheCapAndAVideoTriplesThem) {
  struct Case {
    std::chrono::seconds away;
    std::int64_t reward;
    const char* shown;
  };
  // Ninety minutes give 180. A single second gives 1, so a part of a coin is rounded up and not
  // lost. Two hours and thirty hours both give 240, and the time shown stops at two hours too.
  for (const Case c : {Case{minutes(90), 180, "01:30:00"}, Case{minutes(1), 2, "00:01:00"}, Case{seconds(1), 1, "00:00:01"},
                       Case{hours(2), 240, "02:00:00"}, Case{hours(30), 240, "02:00:00"}}) {
    Profile().claimIdle = Ago(c.away);
    EXPECT_EQ(IdleRewardPopup::GetReward(Profile()), c.reward) << c.shown;
    EXPECT_EQ(IdleRewardPopup::TimeAwayText(Profile()), c.shown);
  }
  // The loop ended at thirty hours, so the time away is set again before the popup reads it.
  Profile().claimIdle = Ago(minutes(90));
  IdleRewardPopup& popup = OpenFrom(MakeIdleRewardPopupTemplate(kit));
  EXPECT_EQ(LabelOf(popup.Object(), "Reward"), "180");
  Pass(minutes(30));
  // Moving the clock does not redraw the labels; they are updated once a second while the popup
  // runs, and 1.1 s makes sure that one update has happened.
  RunRealSeconds(1.1);
  EXPECT_EQ(LabelOf(popup.Object(), "Time"), "02:00:00") << "the labels follow the clock every second";
  EXPECT_EQ(LabelOf(popup.Object(), "Reward"), "240");

  Profile().skipTicket = 1;
  const std::int64_t coins = Profile().coin;
  ASSERT_TRUE(Press(popup.Object(), "ClaimX3"));
  // The capped 240 tripled.
  EXPECT_EQ(Profile().coin - coins, 720);
  EXPECT_EQ(Profile().claimIdle, now.Ticks());
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(Events("use_skip_ticket").at(0)["why"], "ClaimIdleReward");
  EXPECT_EQ(CoinReasons(), std::vector<std::string>{"IdleReward"});
}

TEST_F(RewardPopupTest, AnIdleClaimAfterTheClockWasSetBackGrantsNothingButRestartsTheWait) {
  // A negative age puts the last claim five hours into the future.
  Profile().claimIdle = Ago(-hours(5));
  EXPECT_LE(IdleRewardPopup::GetReward(Profile()), 0);
  IdleRewardPopup& popup = OpenFrom(MakeIdleRewardPopupTemplate(kit));
  // The press must land even though there is nothing to pay, because the claim is what moves the
  // stored time back to now. Otherwise the player would wait out those five hours first.
  ASSERT_TRUE(Press(popup.Object(), "Claim"));
  EXPECT_EQ(Profile().coin, 0);
  EXPECT_EQ(Profile().claimIdle, now.Ticks());
  EXPECT_FALSE(IdleRewardPopup::ShowRedDot(Profile()));
}

TEST_F(RewardPopupTest, TheWheelLandsOnTheNearestSegmentHalvesGoingToTheEvenOne) {
  struct Case {
    float startZ;
    int extra;
    int index;
  };
  // Start and extra angle are added, divided by 45 and rounded, then wrapped at 8. So 22.5 / 45 =
  // 0.5 goes to 0, 67.5 / 45 = 1.5 goes to 2, 719 / 45 = 15.98 goes to 16 and wraps to 0, and 380
  // / 45 = 8.44 goes to 8 and also to 0.
  for (const Case c : {Case{0, 719, 0}, Case{0, 1, 0}, Case{0, 45, 1}, Case{0, 22, 0}, Case{0, 23, 1}, Case{0, 90, 2},
                       Case{0, 135, 3}, Case{0, 180, 4}, Case{0, 225, 5}, Case{0, 270, 6}, Case{0, 315, 7},
                       Case{0, 360, 0}, Case{22.5f, 0, 0}, Case{67.5f, 0, 2}, Case{350, 30, 0}})
    EXPECT_EQ(SpinPopup::RewardIndex(c.startZ, c.extra), c.index) << c.startZ << " + " << c.extra;
}

TEST_F(RewardPopupTest, EachWheelSegmentPaysItsReward) {
  // Odd segments pay coins and even ones pay skills. The order must match the index that
  // RewardIndex returns, since the same number picks the reward.
  const Stock pays[] = {{0, 2, 0, 0}, {900, 0, 0, 0}, {0, 1, 0, 0}, {600, 0, 0, 0},
                        {0, 0, 2, 0}, {400, 0, 0, 0}, {0, 0, 0, 2}, {200, 0, 0, 0}};
  for (int i = 0; i < SpinPopup::SEGMENT_COUNT; ++i) {
    const Stock before = Now();
    SpinPopup::GrantReward(Profile(), i);
    const Stock after = Now();
    EXPECT_EQ((Stock{after.coin - before.coin, after.hammer - before.hammer, after.magnet - before.magnet,
                     after.shield - before.shield}),
              pays[i])
        << "segment " << i;
  }
  for (const auto& reason : CoinReasons()) EXPECT_EQ(reason, "LuckyWheel");
}

// The prize the wheel stops on shakes, unless the player asked for reduced motion; the spin
// pays the same either way.
TEST_F(RewardPopupTest, TheWonPrizeShakesOnlyWithoutReducedMotion) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "ordinary");
    AccessibilitySettings::SetReducedMotion(reduced);
    // Makes the spin free again; the first pass would otherwise leave the second to pay with a
    // video.
    Profile().spinTime = 0;
    SpinPopup& popup = OpenFrom(MakeSpinPopupTemplate(kit));
    // The resting rotation of each prize, in its own order. All of them are watched, so the test
    // need not know which one will win.
    std::vector<glm::quat> rest;
    for (const auto& prize : popup.rewardObjs) rest.push_back(prize->GetTransform().LocalRotation());
    const Stock before = Now();
    ASSERT_TRUE(Press(popup.Object(), "Spin"));
    float turn = 0.0f;
    // The largest tilt over five seconds is kept, because the shake comes and goes and its exact
    // time is not known here.
    for (double t = 0.0; t < 5.0; t += 1.0 / 30.0) {
      RunRealSeconds(1.0 / 30.0);
      for (std::size_t i = 0; i < rest.size(); ++i) {
        // The absolute value is taken since a quaternion and its negative are the same rotation.
        // The cap at 1 below stops rounding from handing acos a value outside its range. Local
        // rotations leave out the turning of the wheel.
        const float dot = std::abs(glm::dot(popup.rewardObjs[i]->GetTransform().LocalRotation(), rest[i]));
        turn = std::max(turn, glm::degrees(2.0f * std::acos(std::min(dot, 1.0f))));
      }
    }
    ASSERT_FALSE(popup.Spinning());
    const Stock after = Now();
    EXPECT_NE((Stock{after.coin - before.coin, after.hammer - before.hammer, after.magnet - before.magnet,
                     after.shield - before.shield}),
              (Stock{0, 0, 0, 0}))
        << "the spin paid";
    if (reduced)
      EXPECT_LT(turn, 1e-3f);
    else
      EXPECT_GT(turn, 1.0f);
    // Removed outright rather than closed, with two frames to finish, so the next pass starts with
    // its own popup.
    popup.Object().GetScene().Destroy(popup.Object());
    RunFrames(2);
  }
}

TEST_F(RewardPopupTest, AFreeSpinStopsOnTheSegmentItPaysAndThenTheNextCostsAVideo) {
  SpinPopup& popup = OpenFrom(MakeSpinPopupTemplate(kit));
  EXPECT_FALSE(popup.videoIcon->IsOn());
  const Stock before = Now();
  ASSERT_TRUE(Press(popup.Object(), "Spin"));
  EXPECT_TRUE(popup.Spinning());
  // The press itself must land; it is the running spin that makes it do nothing, so one reward is
  // paid and not two.
  ASSERT_TRUE(Press(popup.Object(), "Spin"));  // ignored while it turns
  RunRealSeconds(4.0);
  ASSERT_FALSE(popup.Spinning());

  // The segment under the pointer is the one that paid.
  const float z = std::fmod(popup.wheel->GetTransform().LocalAngles().z + 3600.0f, 360.0f);
  // Repeats the rounding to the nearest 45 degrees from the wheel's final angle. A rest at 315
  // gives 7, and 359.9 rounds to 8, which wraps to 0.
  const int under = static_cast<int>(std::lround(z / 45.0f)) % 8;
  // ...and the picture of that segment is the one the pointer touches.
  std::vector<engine::Image*> pictures;
  popup.Object().FindAllInTree<engine::Image>(pictures);
  const auto pointer = std::ranges::find_if(pictures, [](engine::Image* i) { return i->Object().Name() == "Pointer"; });
  ASSERT_NE(pointer, pictures.end());
  const glm::vec3 tip = (*pointer)->Object().GetTransform().Position();
  // Finds the prize closest to the pointer by world position. This checks the pictures on the
  // wheel apart from the angle arithmetic, so a wheel drawn in the wrong order or direction fails.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < popup.rewardObjs.size(); ++i)
    if (glm::distance(popup.rewardObjs[i]->GetTransform().Position(), tip) <
        glm::distance(popup.rewardObjs[nearest]->GetTransform().Position(), tip))
      nearest = i;
  EXPECT_EQ(nearest, static_cast<std::size_t>(under)) << "wheel at " << z;
  const Stock paid = Now();
  const Stock expected[] = {{0, 2, 0, 0}, {900, 0, 0, 0}, {0, 1, 0, 0}, {600, 0, 0, 0},
                            {0, 0, 2, 0}, {400, 0, 0, 0}, {0, 0, 0, 2}, {200, 0, 0, 0}};
  EXPECT_EQ((Stock{paid.coin - before.coin, paid.hammer - before.hammer, paid.magnet - before.magnet,
                   paid.shield - before.shield}),
            expected[under])
      << "wheel at " << z;
  // The free spin starts the wait, and the video icon now marks the next one as paid.
  EXPECT_EQ(Profile().spinTime, now.Ticks());
  EXPECT_TRUE(popup.videoIcon->IsOn());

  // No ticket and no video: the gate's toast, nothing spins.
  ASSERT_TRUE(Press(popup.Object(), "Spin"));
  EXPECT_FALSE(popup.Spinning());
  EXPECT_EQ(Toast(), "REWARD VIDEO NOT AVAILABLE");

  // A paid spin restarts the 23-hour wait too.
  Pass(hours(5));
  // Five hours are short of the wait, so this spin uses up the ticket.
  Profile().skipTicket = 1;
  ASSERT_TRUE(Press(popup.Object(), "Spin"));
  EXPECT_TRUE(popup.Spinning());
  RunRealSeconds(4.0);
  // The stored time is the new now, five hours later than after the free spin, so the wait counts
  // from the paid one.
  EXPECT_EQ(Profile().spinTime, now.Ticks());
  EXPECT_EQ(Events("use_skip_ticket").at(0)["why"], "LuckyWheel");
}

TEST_F(RewardPopupTest, ClosingTheWheelWhileItTurnsPaysNothingAndKeepsTheWheelClock) {
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed popup, hidden on close" : "popup copy, destroyed on close");
    // The second pass needs a free spin too, and gets one because the first leaves this time as it
    // was.
    const std::int64_t spinTime = Profile().spinTime;
    SpinPopup& popup = placed ? Open(MakeSpinPopupTemplate(kit)) : OpenFrom(MakeSpinPopupTemplate(kit));
    // Decides what closing does: a reused popup is hidden and lives on, a copy is destroyed. In
    // the first case the spin has to be stopped explicitly, as its object remains.
    popup.SetReuse(placed);
    const Stock before = Now();
    ASSERT_TRUE(Press(popup.Object(), "Spin"));
    RunRealSeconds(0.5);
    popup.Close();
    // As long as the other test gives a whole spin, so a spin that had survived the close would
    // have paid by now.
    RunRealSeconds(4.0);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Profile().spinTime, spinTime);
  }
}

}  // namespace
