/*
 * Checks what a finished match earns: the reward sum, the win streak, the quest skins and effects,
 * and the panel that shows and pays it all. The sums and unlocks are tested by calling
 * EndGameRewardGroup directly with hand-made numbers. The panel tests play a tiny match instead:
 * place the trains, set the mode, run the game manager, let a train die, then take the popup from
 * FirstPanel. Payment lands in the shared UserData cache, so these tests note the balances before
 * the match and compare against them afterwards.
 */
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "profile/accessibility_settings.hpp"
#include "tests/ui/end_game_fixture.hpp"
#include "ui/endgame/end_game_reward_group.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

class EndGameRewardTest : public test::EndGameFixture {
 protected:
  /// The reward panel's largest turn (degrees) while its medal lands after a win at rank 1.
  float PanelTurnAfterAWin() {
    // The player's train must stand before the match runs, and the single opponent is its only
    // rival, so that opponent's death below ends the match as a win.
    MakeTrain({6}, glm::vec3(0.0f), 0.0f, 0, true);
    Train& last = roster->CreateAiTrain({1}, 2);
    gm->SetGameMode(GameMode::Hunting);
    gm->Run();
    last.Die(false);
    EndGamePopup& popup = FirstPanel();
    EXPECT_TRUE(popup.reward);
    if (!popup.reward) return 0.0f;
    float turn = 0.0f;
    const double end = Clock().RealTime() + 1.5;
    // The largest turn is kept frame by frame because the panel may be level again by the end of
    // the window; looking once at the end could miss the shake.
    while (Clock().RealTime() < end) {
      RunFrames(1);
      // For a unit quaternion, w is the cosine of half the turn, so the angle is 2 * acos(w). The
      // absolute value is taken because q and -q are the same rotation, and the cap at 1 keeps a
      // rounding excess from turning acos into NaN.
      const float w = std::min(std::abs(popup.reward->Object().GetTransform().LocalRotation().w), 1.0f);
      turn = std::max(turn, glm::degrees(2.0f * std::acos(w)));
    }
    return turn;
  }
};

TEST_F(EndGameRewardTest, TheMedalShakesThePanelOnlyWithoutReducedMotion) {
  EXPECT_GT(PanelTurnAfterAWin(), 0.05f);
}

TEST_F(EndGameRewardTest, WithReducedMotionTheMedalLandsOnAStillPanel) {
  // Has to be set before the match is played, as the helper opens the panel and measures it in one
  // go.
  AccessibilitySettings::SetReducedMotion(true);
  const float turn = PanelTurnAfterAWin();
  // The float just below 1 already gives 2 * acos(w) of about 0.04 degrees, so this bound passes
  // only when w comes out as exactly 1 in each frame sampled. The 0.05 asked for in the shaking
  // test lies just above that single rounding step.
  EXPECT_LT(turn, 1e-4f);
}

TEST(EndGameRewardSum, FromRankLevelAndHuntingKillsAndWin) {
  CoinRewardBaseSheet sheet;
  sheet.rank = 10;
  sheet.cubeLevel = 5;
  sheet.win = 100;
  sheet.killOtherTrain = 20;
  struct Case {
    GameMode mode;
    int rankIdx, level, kills;
    bool won;
    std::int64_t reward;
  };
  // Rank pays sheet.rank * (10 - rankIdx): index 3 gives 10 * 7 = 70. Level pays 5 apiece, so 300
  // is cut to 200 and gives 1000. Win and kills count in the Hunting rows alone: Survival ignores
  // its 9 kills, and Event ignores both its win and its 3 kills, leaving 100 + 10.
  for (const Case c : {Case{GameMode::Hunting, 0, 4, 2, true, 100 + 20 + 100 + 40},
                       Case{GameMode::Hunting, 10, 1, 0, false, 5} /* rank 11: no rank share */,
                       Case{GameMode::Survival, 3, 300, 9, false, 70 + 1000} /* level counts up to 200 */,
                       Case{GameMode::Event, 0, 2, 3, true, 110}}) {
    EXPECT_EQ(EndGameRewardGroup::ComputeReward(sheet, c.mode, c.rankIdx, c.level, c.kills, c.won), c.reward)
        << GameModeName(c.mode) << " rank " << c.rankIdx;
  }
}

TEST(EndGameWinStreak, ByRankFromHeadLevelFour) {
  struct Case {
    int rankIdx, level, before, after;
  };
  // Rank index 0 adds one, 1 and 2 keep the streak, 3 to 5 take one off, and 6 or worse resets it.
  // Below head level 4 nothing changes, for better or worse, and a streak of 0 does not go
  // negative.
  for (const Case c : {Case{0, 4, 2, 3}, Case{1, 6, 2, 2}, Case{2, 6, 2, 2}, Case{3, 6, 2, 1}, Case{5, 6, 2, 1},
                       Case{6, 6, 2, 0}, Case{12, 9, 5, 0}, Case{0, 3, 2, 2}, Case{6, 3, 2, 2}, Case{4, 6, 0, 0}}) {
    UserData user;
    user.winStreak = c.before;
    EndGameRewardGroup::ChangeWinStreak(user, c.rankIdx, c.level);
    EXPECT_EQ(user.winStreak, c.after) << "rank " << c.rankIdx + 1 << " level " << c.level;
  }
}

TEST_F(EndGameRewardTest, QuestSkinsAndEffectsUnlockAtTheirThresholds) {
  struct Case {
    const char* name;
    int highest, ends, kills, godlikeBefore;
    bool godlike;
    std::set<int> skins, fx;
  };
  // The first row sits one short of the cube, match and kill thresholds together (10, 10 and 30),
  // which pins them from below. Skin 12 needs a third godlike match: a count of 2 before a godlike
  // match unlocks it, while a count of 5 without one does not.
  const Case cases[] = {
      {"Nothing", 9, 9, 29, 0, false, {}, {}},
      {"Cube2048", 10, 0, 0, 0, false, {1}, {}},
      {"Cube1M", 19, 0, 0, 0, false, {1, 2}, {}},
      {"Cube1B", 29, 0, 0, 0, false, {1, 2, 3}, {}},
      {"TenMatches", 0, 10, 0, 0, false, {}, {2}},
      {"ThirtyKills", 0, 0, 30, 0, false, {}, {4}},
      {"HundredKills", 0, 0, 100, 0, false, {}, {4, 13}},
      {"SecondGodlike", 0, 0, 0, 1, true, {}, {}},
      {"ThirdGodlike", 0, 0, 0, 2, true, {12}, {}},
      {"GodlikeCountWithoutAGodlikeMatch", 0, 0, 0, 5, false, {}, {}},
  };
  EndGameRewardGroup& group = Scene().Create(MakeEndGameRewardGroupTemplate(kit, false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData user;
    user.Init(*settings);
    user.SetHighestCube(GameMode::Survival, c.highest);
    user.endCount.assign(3, 0);
    user.endCount[0] = c.ends;
    user.killCount = c.kills;
    user.godlikeCount = c.godlikeBefore;
    group.godlike = c.godlike;
    group.CheckAndUnlockSkin(user);
    for (int id : {1, 2, 3, 12}) EXPECT_EQ(user.GetOwnedSkin(id), c.skins.contains(id)) << "skin " << id;
    for (int id : {2, 4, 13}) EXPECT_EQ(user.GetOwnedFx(id), c.fx.contains(id)) << "effect " << id;
    EXPECT_EQ(user.godlikeCount, c.godlikeBefore + (c.godlike ? 1 : 0));
    group.godlike = false;
    // The flag is cleared by hand because the same group serves all the cases. Comparing the size
    // of the owned list also catches a skin granted outside the four ids checked above.
    group.CheckAndUnlockSkin(user);  // the next, plain match grants nothing more
    EXPECT_EQ(user.ownedSkin.size(), c.skins.size());
  }
}

// A Hunting win at rank 1: the panel shows the match, counts the reward up, commits it once,
// and the video pays three times the reward on top of it.
TEST_F(EndGameRewardTest, AWinIsShownCommittedOnceAndTheVideoPaysThreeTimesOnTop) {
  StartAds(1.0);
  UserData& user = UserData::Cache();
  const std::int64_t coins = user.Coin();
  MakeTrain({6}, glm::vec3(0.0f), 0.0f, 0, true);
  Train& last = roster->CreateAiTrain({1}, 2);
  gm->SetGameMode(GameMode::Hunting);
  gm->Run();
  // Kills are reported by hand because the direct Die call below adds none to the tally: the panel
  // shows exactly these 2.
  gm->OnIKillTrain();
  gm->OnIKillTrain();
  last.Die(false);
  ASSERT_EQ(gm->Stage, GameState::Win);

  EndGamePopup& popup = FirstPanel();
  ASSERT_TRUE(popup.reward);
  EndGameRewardGroup& reward = *popup.reward;
  // Rank 1 gives 100, head level 6 gives 30, the win 100 and two kills 40: 270 in all, hence "810"
  // on the video button. A level shows as 2 to the power of level + 1, so 6 reads as 128.
  const std::int64_t base = 10 * 10 + 5 * 6 + 100 + 20 * 2;
  EXPECT_EQ(reward.reward, base);
  EXPECT_EQ(reward.rankText->GetText(), "1");
  EXPECT_TRUE(reward.rankIcon->Object().IsOn());
  EXPECT_EQ(reward.rankIcon->Picture(), iface->ui.iconOfRank[0]) << "the gold medal";
  EXPECT_EQ(reward.killText->GetText(), "Kill : 2");
  EXPECT_EQ(reward.scoreText->GetText(), "Score : 128");
  EXPECT_EQ(reward.rewardText->GetText(), "0");
  EXPECT_EQ(reward.videoRewardText->GetText(), "810");
  EXPECT_FALSE(reward.Committed());

  RunRealSeconds(0.4);
  EXPECT_TRUE(reward.Committed()) << "two frames after the panel has appeared";
  EXPECT_TRUE(reward.arrWinFx.front()->IsOn());
  EXPECT_EQ(Played("endGame"), 1u);
  EXPECT_EQ(user.Coin(), coins + base);
  EXPECT_EQ(user.winStreak, 1);
  EXPECT_EQ(user.killCount, 2);
  EXPECT_EQ(user.GetEndGameCount(GameMode::Hunting), 1);
  EXPECT_EQ(user.GetHighestCube(GameMode::Hunting), 6);
  RunRealSeconds(1.0);
  EXPECT_EQ(reward.rewardText->GetText(), "+270");

  Press(*reward.videoRewardBtn);
  EXPECT_FALSE(reward.videoRewardBtn->IsInteractable()) << "one video per match";
  RunRealSeconds(1.2);
  EXPECT_EQ(user.Coin(), coins + 4 * base) << "the base, and three times it for the video";
  const auto paid = Events("ads_completed");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["why"], "EndGameXCoin");
  EXPECT_EQ(paid[0]["end_game_coin"], 3 * base);

  Press(*reward.homeButton);
  EXPECT_EQ(gm->Stage, GameState::Prepare);
  EXPECT_EQ(Clock().TimeScale(), 1.0f);
  RunRealSeconds(0.5);
  EXPECT_EQ(OpenPopup(), nullptr);
  // Checked again after going home, since leaving also commits a match that is still uncommitted;
  // here it must not pay a second time.
  EXPECT_EQ(user.Coin(), coins + 4 * base);
  EXPECT_EQ(user.GetEndGameCount(GameMode::Hunting), 1) << "committed once";
}

// Home pressed while the panel is still growing: the match is committed, once, before the
// teardown (the panel dies with the popup before its own commit would have come).
TEST_F(EndGameRewardTest, HomeBeforeTheCommitStillCommitsOnce) {
  StartAds(0.0);
  struct Case {
    GameMode mode;
    bool coins;
  };
  for (const Case c : {Case{GameMode::Survival, true}, Case{GameMode::Event, false}}) {
    SCOPED_TRACE(std::string(GameModeName(c.mode)));
    UserData& user = UserData::Cache();
    const std::int64_t coins = user.Coin(), items = user.eventItem;
    Train& mine = MakeTrain({3}, glm::vec3(0.0f), 0.0f, 0, true);
    gm->SetGameMode(c.mode);
    gm->Run();
    // With the revive count at its maximum, the death leads straight to the reward panel, which is
    // what FirstPanel is expected to return.
    gm->useReviveCount = INT_MAX;
    mine.Die(false);
    EndGamePopup& popup = FirstPanel();
    ASSERT_TRUE(popup.reward);
    const std::int64_t base = popup.reward->reward;
    EXPECT_EQ(base, 10 * 10 + 5 * 3);
    // Short enough to leave the panel uncommitted when Home is pressed; the second of waiting
    // after the press gives a late second commit time to show up.
    RunRealSeconds(0.1);
    Press(*popup.reward->homeButton);
    EXPECT_EQ(gm->Stage, GameState::Prepare);
    RunRealSeconds(1.0);
    // Balances are read afresh in each round, so the Survival payment does not leak into the Event
    // check. Exactly one of the two currencies moves by base.
    EXPECT_EQ(user.Coin(), coins + (c.coins ? base : 0));
    EXPECT_EQ(user.eventItem, items + (c.coins ? 0 : base)) << "Event pays event items";
    EXPECT_EQ(user.GetEndGameCount(c.mode), 1);
  }
}

}  // namespace
