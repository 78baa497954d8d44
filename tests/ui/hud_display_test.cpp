/*
 * Plays the in-match display through simulated frames and checks both what its widgets show and
 * what reaches the profile, the analytics file and the save file. The fixture builds the display.
 * A test then sets up trains, stock or mode by hand, calls the display and lets time run before
 * reading the widgets, so most waits sit just short of or just past a timed change.
 * UserData::Cache() is shared state that the tests write to directly, so they set the values they
 * depend on or compare against a reading taken just before.
 */
#include "config/item_setting_sheet.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/local_data.hpp"
#include "framework/local_data_state.hpp"
#include "profile/user_data.hpp"
#include "sdk/ads_sdk.hpp"
#include "sdk/analytics_sdk.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/json_lines.hpp"
#include "tests/ui/hud_fixture.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/hud/how_to_move_tutorial.hpp"
#include "ui/hud/in_game_rank_row.hpp"
#include "ui/hud/skill_button.hpp"
#include "ui/hud/speed_up_tutorial.hpp"
#include "tests/ui/test_ads.hpp"

#include "profile/accessibility_settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Adds to the HUD fixture an analytics manager, whose events can be read back from a file, and an
// item sheet with a known magnet time.
class HudDisplayTest : public test::HudFixture {
 protected:
  HudDisplayTest() {
    Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
    auto items = std::make_shared<ItemSettingSheet>();
    // The skill test's waits are measured against these 5 s: 2.5 s is half a magnet, 5.1 s just
    // outlasts one.
    items->magnetTime = 5.0f;
    gm->ItemSetting = items;
  }

  /// Test ads: a video is ready shortly after the start and pays 1 s after it is shown;
  /// `fill` 0 means none ever loads.
  void StartAds(double fill) {
    test::AddTestAds(Engine(), fill);
    // Gives the first video time to load, so that a press straight afterwards can find one.
    RunSeconds(0.5);
  }

  // Rereads the whole file on each call and returns only the parameters, in the order written. It
  // runs no frames itself, so the caller must let time pass after the action that sends the event.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : test::ReadJsonLines(sdk::AnalyticsSdk::Of(Engine()).EventsFile()))
      if (line["event"] == name) found.push_back(line["parameters"]);
    return found;
  }

  // Throws instead of returning null, so a display built without this button ends the test at
  // once. The button still belongs to the display.
  SkillButton& Magnet() {
    for (const auto& ref : ui->skillButtons)
      if (ref->skillType == SkillType::Magnet) return *ref;
    throw std::logic_error("no magnet button");
  }
  // Sizes both lists to one entry per skill before indexing, and clears the other skills' stock
  // and upgrades so nothing left in the shared profile affects the test.
  static void SetStock(int magnets) {
    UserData& user = UserData::Cache();
    user.skillNumber.assign(SKILL_TYPE_COUNT, 0);
    user.skillUpgrade.assign(SKILL_TYPE_COUNT, 0);
    user.skillNumber[static_cast<std::size_t>(SkillType::Magnet)] = magnets;
  }
  static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
};

TEST_F(HudDisplayTest, ASkillButtonSpendsItsStockOrAVideoOrRefusesWithNeither) {
  Train& mine = MakeTrain({4}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  SetStock(2);
  StartAds(1.0);
  ui->Show();
  SkillButton& magnet = Magnet();
  EXPECT_EQ(magnet.numberText->GetText(), "2");

  // With stock: one charge spent, the button locked until the magnet ends.
  ASSERT_TRUE(magnet.button->Click());
  EXPECT_EQ(UserData::Cache().GetSkillNumber(SkillType::Magnet), 1);
  EXPECT_EQ(magnet.numberText->GetText(), "1");
  EXPECT_FALSE(magnet.button->IsInteractable());
  EXPECT_TRUE(magnet.cooldownGO->IsOn());
  RunSeconds(2.5);
  // 2.5 s of 5 s is a fill of one half; the tolerance of 0.02 allows for 0.1 s of magnet time.
  EXPECT_NEAR(magnet.cooldown->FillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(magnet.button->Click()) << "locked while the magnet runs";
  RunSeconds(2.6);
  EXPECT_TRUE(magnet.button->IsInteractable());
  EXPECT_FALSE(magnet.cooldownGO->IsOn());

  // Without stock: the video icon; a press shows a video and the skill fires when it pays.
  ASSERT_TRUE(magnet.button->Click());
  // The press above still had a charge and spent the last one. 5.1 s outlasts that magnet, so the
  // button is open again with a stock of 0 and shows the video icon in place of the number.
  RunSeconds(5.1);
  EXPECT_EQ(UserData::Cache().GetSkillNumber(SkillType::Magnet), 0);
  EXPECT_TRUE(magnet.videoIcon->IsOn());
  EXPECT_FALSE(magnet.numberGO->IsOn());
  const double before = mine.MagnetEndTime;
  ASSERT_TRUE(magnet.button->Click());
  EXPECT_EQ(mine.MagnetEndTime, before) << "nothing fires before the video pays";
  // The test video pays after 1 s, so 1.5 s covers it while leaving the new magnet still running,
  // its end ahead of the game clock.
  RunSeconds(1.5);
  EXPECT_GT(mine.MagnetEndTime, Clock().GameTime());
  EXPECT_EQ(UserData::Cache().GetSkillNumber(SkillType::Magnet), 0) << "the stock is untouched";
  const auto completed = Events("ads_completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["why"], "UseSkillMagnet");
  const auto used = Events("use_skill");
  // Two uses came from stock and the third from the video, so index 2 is the one marked as paid by
  // ads. The values are compared as strings, "True" and "False" included.
  ASSERT_EQ(used.size(), 3u);
  EXPECT_EQ(used[0]["type"], "Magnet");
  EXPECT_EQ(used[0]["number"], "4");
  EXPECT_EQ(used[0]["byAds"], "False");
  EXPECT_EQ(used[2]["byAds"], "True");
}

TEST_F(HudDisplayTest, WithNoStockNoTicketAndNoVideoASkillPressOnlySaysSo) {
  Train& mine = MakeTrain({4}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  SetStock(0);
  StartAds(0.0);
  ui->Show();
  SkillButton& magnet = Magnet();
  const double before = mine.MagnetEndTime;
  // The click itself is accepted, because the button is not locked. The refusal comes afterwards
  // as a toast, and the button stays usable.
  ASSERT_TRUE(magnet.button->Click());
  RunSeconds(0.2);
  EXPECT_EQ(UIManager::I()->toastText->GetText(), UIManager::NO_VIDEO_TEXT);
  EXPECT_EQ(mine.MagnetEndTime, before);
  EXPECT_TRUE(magnet.button->IsInteractable());
  EXPECT_TRUE(Events("use_skill").empty());

  // Without the player's train a press does nothing at all.
  roster->MyTrain.Reset();
  // Calls the skill directly rather than through the button, so the case without a train is met
  // inside UseSkill itself.
  magnet.UseSkill();
  EXPECT_FALSE(magnet.Running());
}

TEST_F(HudDisplayTest, KillBannersClampToTheLastPopHoldAndLeave) {
  ui->Show();
  // 9 lies past the last banner, so the index stops at 4 and the picture comes from the end of the
  // sprite list.
  ui->ShowKillNoti(9);
  EXPECT_EQ(ui->LastKillNoti(), 4);
  EXPECT_EQ(Text(ui->killTextLabel), "GODLIKE");
  EXPECT_EQ(ui->killTextImage->Picture(), ui->killTextSprites.back());
  // The checks fall at 0.35 s (popped to full size), 2.35 s (still held) and 2.7 s (gone), so the
  // banner must leave between the last two.
  RunSeconds(0.35);
  EXPECT_NEAR(ui->killTextGO->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  RunSeconds(2.0);
  EXPECT_TRUE(ui->killTextGO->IsOn());
  RunSeconds(0.35);
  EXPECT_FALSE(ui->killTextGO->IsOn());

  ui->ShowKillNoti(0);
  EXPECT_EQ(Text(ui->killTextLabel), "FIRST KILL");
  EXPECT_TRUE(ui->killTextGO->IsOn());
}

TEST_F(HudDisplayTest, TheCooldownRingDrainsOverTheBoostRefillsOverTheCooldownThenHides) {
  ui->Show();
  ui->ShowCooldown(2.0f, 4.0f);
  engine::Image& ring = *ui->cooldown;
  RunSeconds(1.0);
  // One second into the 2 s boost the ring has drained to 1 - 1/2 = 0.5. At 4 s it is refilling
  // and has reached (4 - 2) / 4 = 0.5. At 6.1 s both phases, 2 + 4 s, are over.
  EXPECT_NEAR(ring.FillAmount(), 0.5f, 0.02f);
  RunSeconds(3.0);
  EXPECT_NEAR(ring.FillAmount(), 0.5f, 0.02f) << "2 s into the 4-s refill";
  EXPECT_TRUE(ring.Object().IsOn());
  RunSeconds(2.1);
  EXPECT_FALSE(ring.Object().IsOn());
  EXPECT_FALSE(ui->CooldownShown());
  ui->ShowCooldown(2.0f, 4.0f);
  ui->HideCooldown();
  EXPECT_FALSE(ring.Object().IsOn());
}

TEST_F(HudDisplayTest, TheClockShowsMinutesAndSeconds) {
  // Negative time reads as zero, and minutes run on past an hour: 6000 s is 100 minutes, 75 s is 1
  // minute 15.
  const std::pair<int, const char*> cases[] = {{0, "00:00"}, {-5, "00:00"}, {75, "01:15"}, {6000, "100:00"}, {59, "00:59"}};
  for (const auto& [seconds, shown] : cases) {
    ui->SetTimeText(seconds);
    EXPECT_EQ(Text(ui->timeText), shown) << seconds;
  }
}

TEST_F(HudDisplayTest, TheBoardRanksByLevelThenTimeAndKeepsTheLastRowForAPlayerBelowIt) {
  MakeTrain({2}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  for (int level : {9, 9, 8, 8, 7, 7, 6}) MakeTrain({level}, {3.0f * level, 0.0f, 10.0f});
  ui->Show();
  ASSERT_EQ(ui->rankRows.size(), 5u);
  // Seven opponents outrank the player, so the zero-based index is 7 and the label shows 8. Only
  // five rows exist: the first four keep ranks 1 to 4 and the fifth is given to the player.
  EXPECT_EQ(ui->GetMyRankIdx(), 7);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(ui->rankRows[i]->rankText), std::to_string(i + 1));
  const InGameRankRow& last = *ui->rankRows[4];
  EXPECT_EQ(Text(last.rankText), "8");
  EXPECT_EQ(Text(last.nameText), UserData::Cache().name.substr(0, InGameRankRow::NAME_LENGTH));
  EXPECT_EQ(last.nameText->GetColor(), InGameRankRow::MY_COLOR);
  // A score is 2 to the power of level + 1, so level 2 gives 8. That it equals the rank here is a
  // coincidence of the numbers.
  EXPECT_EQ(Text(last.scoreText), "8");

  // Two trains reach level 10 in turn: the earlier one ranks above.
  Train& first = *roster->aiTrains[6];
  Train& second = *roster->aiTrains[5];
  // ChangeCubeHeadLevel takes a difference, not a target level, hence the subtraction. The train
  // later in the list reaches level 10 first, so list order alone would give the opposite ranking.
  first.ChangeCubeHeadLevel(10 - first.Level());
  RunSeconds(0.1);
  second.ChangeCubeHeadLevel(10 - second.Level());
  EXPECT_EQ(ui->Leaderboard()[0].train.Get(), &first);
  EXPECT_EQ(ui->Leaderboard()[1].train.Get(), &second);

  // A train killed shows dimmed in the row below the live ones.
  for (std::size_t i = roster->aiTrains.size(); i-- > 3;) roster->aiTrains[i]->Die(false);
  RunFrames(1);
  // Indices 6 down to 3 died, four of the seven opponents. Three opponents and the player remain,
  // which leaves the fifth row free for a dead train.
  EXPECT_EQ(ui->Leaderboard().size(), 4u);
  EXPECT_EQ(ui->rankRows[4]->nameText->GetColor(), ui->rankRows[4]->deadColor);
  EXPECT_EQ(Text(ui->rankRows[4]->scoreText), "2") << "level 0";

  ui->rankRows[0]->SetData(0, "Maximiliano Ro", 3);
  EXPECT_EQ(Text(ui->rankRows[0]->nameText), "Maximilian");
}

TEST_F(HudDisplayTest, ACoinBoxPicksUpAgainWithinTheAwardsDelayRestartsItAndPaysOnce) {
  MakeTrain({2}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  ui->Show();
  ui->rewardCoinItem = 50;
  const std::int64_t coins = UserData::Cache().coin;
  ui->OnCollectItem(true, {1.0f, 0.0f, 1.0f});
  RunSeconds(0.1);
  // Comes 0.1 s after the first pickup, before that award is paid. The total at the end is
  // therefore 50 and not 100.
  ui->OnCollectItem(true, {2.0f, 0.0f, 1.0f});
  RunSeconds(0.35);
  EXPECT_FALSE(ui->coinFakeCollectImage->Object().IsOn()) << "arrived";
  EXPECT_NEAR(glm::distance(ui->coinFakeCollectImage->GetTransform().Position(), ui->fakeCollectTargetPos), 0.0f, 0.5f);
  RunSeconds(1.5);
  EXPECT_EQ(UserData::Cache().coin - coins, 50);
}

TEST_F(HudDisplayTest, ReducedMotionShortensTheFlightToTheCounterButNotTheAward) {
  MakeTrain({2}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  ui->Show();
  ui->rewardCoinItem = 50;
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "ordinary motion");
    AccessibilitySettings::SetReducedMotion(reduced);
    // Read again on each pass, since the pass before has already added its 50 coins.
    const std::int64_t coins = UserData::Cache().coin;
    ui->OnCollectItem(true, {1.0f, 0.0f, 1.0f});
    RunSeconds(0.2);
    // At 0.2 s the ordinary flight is still under way and the shortened one is over, while the
    // coins are already paid in both cases.
    EXPECT_EQ(ui->coinFakeCollectImage->Object().IsOn(), !reduced) << "still flying only at the ordinary pace";
    EXPECT_EQ(UserData::Cache().coin - coins, 50) << "the coins come after the same wait either way";
    RunSeconds(1.5);
    EXPECT_FALSE(ui->coinFakeCollectImage->Object().IsOn());
  }
}

// A coin box paid during a match is kept in memory (no profile is built mid-match) and
// written when the match ends or the game goes to the background, whichever comes first.
TEST_F(HudDisplayTest, ACoinBoxPaidDuringAMatchIsOnDiskAfterTheMatchEndsOrTheGameGoesToTheBackground) {
  // Clearing the bytes held in memory forces Load to go to the file. It loads into a separate
  // UserData, so the cached profile under test is left alone.
  const auto savedCoin = [] {
    Quilnar::LocalDataState::Current().Bytes().clear();  // read the file, not this run's copy
    UserData read = Quilnar::LocalData::NewT<UserData>();
    EXPECT_EQ(Quilnar::LocalData::Load(read), Quilnar::LoadOutcome::Loaded);
    return read.coin;
  };
  MakeTrain({2}, {0.0f, 0.0f, 0.0f}, 0.0f, 0, true);
  ui->Show();
  ui->rewardCoinItem = 50;
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "match end");
    // Brings file and memory into step, so that `before` holds for both. It has to come before
    // saves are deferred.
    UserData::Cache().SaveNow();
    const std::int64_t before = UserData::Cache().coin;
    Engine().DeferSaves(true);  // as a match starts
    ui->OnCollectItem(true, {1.0f, 0.0f, 1.0f});
    RunSeconds(2.0);
    ASSERT_EQ(UserData::Cache().coin, before + 50) << "paid";
    EXPECT_EQ(savedCoin(), before) << "not written mid-match";
    if (background)
      Engine().EnterBackground();
    else
      Engine().DeferSaves(false);  // as the match ends
    EXPECT_EQ(savedCoin(), before + 50);
    // Runs after either branch, so the next pass starts in the foreground with saves no longer
    // deferred.
    Engine().EnterForeground();
    Engine().DeferSaves(false);
  }
}

TEST_F(HudDisplayTest, TheSpeedUpHintLeavesAfterThirtySecondsOrAtATouch) {
  SpeedUpTutorial& hint = *ui->howToSpeedUp;
  ui->Show();
  ui->ShowHowToSpeedUp(0.0f);
  EXPECT_TRUE(hint.Shown());
  // 29.5 s and then 30.5 s, one check on each side of the 30 s limit.
  RunSeconds(29.5);
  EXPECT_TRUE(hint.Shown());
  RunSeconds(1.0);
  EXPECT_FALSE(hint.Shown());

  ui->ShowHowToSpeedUp(3.0f);
  // 2.8 s and then 3.2 s, on either side of the 3 s delay.
  RunSeconds(2.8);
  EXPECT_FALSE(hint.Shown()) << "not before its delay";
  RunSeconds(0.4);
  ASSERT_TRUE(hint.Shown());
  engine::InputSystem::Of(Engine()).Queue().Tap({100.0f, 100.0f});
  RunSeconds(0.5);
  EXPECT_FALSE(hint.Shown());
}

TEST_F(HudDisplayTest, EachModeShowsItsOwnCountersAndTheFirstMatchTeachesSteering) {
  struct Case {
    GameMode mode;
    bool time, remain, events;
  };
  const Case cases[] = {{GameMode::Hunting, true, true, false},
                        {GameMode::Survival, false, false, false},
                        {GameMode::Event, true, false, true}};
  for (const Case& c : cases) {
    // Set before Show, which picks the counters for the mode. The checks use IsOnInTree, so a
    // counter under a switched-off parent counts as hidden.
    gm->Mode = c.mode;
    ui->Show();
    EXPECT_EQ(ui->timeText->Object().IsOnInTree(), c.time) << GameModeName(c.mode);
    EXPECT_EQ(ui->remainNumberText->Object().IsOnInTree(), c.remain) << GameModeName(c.mode);
    EXPECT_EQ(ui->eventItemGO->IsOnInTree(), c.events) << GameModeName(c.mode);
    ui->Hide();
  }
  EXPECT_EQ(Text(ui->eventItemNumberText), "0");

  // A start count of 1 marks the first match, in which Show also brings up the steering lesson.
  UserData::Cache().startGameCount = 1;
  ui->Show();
  RunFrames(1);
  ASSERT_NE(ui->main->FindInTree<HowToMoveTutorial>(), nullptr);
  engine::InputSystem::Of(Engine()).Queue().Tap({100.0f, 100.0f});
  RunFrames(3);
  EXPECT_EQ(ui->main->FindInTree<HowToMoveTutorial>(), nullptr) << "the first touch removes it";
  // Together with the three frames since the tap this stays just under 3 s; the next 0.4 s goes
  // past it.
  RunSeconds(2.8);
  EXPECT_FALSE(ui->howToSpeedUp->Shown());
  RunSeconds(0.4);
  EXPECT_TRUE(ui->howToSpeedUp->Shown()) << "the speed-up hint 3 s later";
}

}  // namespace
