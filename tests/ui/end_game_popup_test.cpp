/*
 * Plays matches to their end and checks the popup that follows: a headline, then either the revive
 * panel or the reward panel. The tests set up the game manager, end the match by EndGame or a
 * train's death, and let FirstPanel run past the headline before they look at a panel or press its
 * buttons. Waits use real time because the popup freezes the match clock. Revives are paid by
 * ticket or video, and their effects are read back from the profile, the game stage and the
 * analytics events.
 */
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/ui/end_game_fixture.hpp"
#include "ui/endgame/end_game_revive_group.hpp"
#include "ui/endgame/end_game_reward_group.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

class EndGamePopupTest : public test::EndGameFixture {
 protected:
  // Call this once the revive panel is up, for instance on the result of FirstPanel; before that,
  // or with the reward panel showing, there is no group to return.
  EndGameReviveGroup& Revive(EndGamePopup& popup) {
    EndGameReviveGroup* group = popup.ReviveGroup();
    EXPECT_NE(group, nullptr);
    return *group;
  }
  static std::string Label(const engine::Ref<engine::Text>& text) { return text->GetText(); }
  /// Ends the match shown and goes back to the state before `StartMatch`.
  void TearDownMatch() {
    // A successful revive has already closed the popup, so there may be nothing to close. The
    // restart lets the next case run on the same game manager.
    if (EndGamePopup* popup = OpenPopup()) popup->Close(false);
    gm->RestartGame();
    RunFrames(2);
  }
};

TEST_F(EndGamePopupTest, TheHeadlineThenThePanelTheMatchAllows) {
  struct Case {
    const char* name;
    GameState end;
    std::int64_t max;
    int used;
    const char* headline;
    bool revivePanel;
    const char* button;
    const char* count;  // nullptr: hidden
  };
  // The count shows the revives left over the maximum: 3 allowed and 1 used gives "2/3". A maximum
  // of 999 hides it, and 40 used still allows another, while INT_MAX used exceeds even that
  // maximum and leads to the reward. "+3s" comes from the fixture's EXTRA_TIME.
  const Case cases[] = {
      {"DeathWithRevivesLeft", GameState::Die, 3, 1, "Killed", true, "Revive", "2/3"},
      {"TimeOut", GameState::TimeOut, 3, 0, "Time out", true, "+3s", "3/3"},
      {"InfiniteRevives", GameState::Die, 999, 40, "Killed", true, "Revive", nullptr},
      {"NoReviveLeft", GameState::Die, 3, 3, "Killed", false, "", nullptr},
      {"AfterASurrender", GameState::Die, 999, INT_MAX, "Killed", false, "", nullptr},
      {"Win", GameState::Win, 3, 0, "Finished", false, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->Run();
    // Set before EndGame, because that call opens the popup, which picks its panel from these
    // counts.
    gm->maxReviveCount = c.max;
    gm->useReviveCount = c.used;
    gm->EndGame(c.end);
    EndGamePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text->GetText(), c.headline);
    // The waits add up to 0.9, 1.4 and 1.55 s, so the checks fall during the headline's fade, just
    // before the panel is due at 1.5 s, and just after it.
    RunRealSeconds(0.9);
    EXPECT_GT(popup->text->Opacity(), 0.0f) << "fading in after half a second";
    RunRealSeconds(0.5);
    EXPECT_FALSE(popup->popupTrans) << "no panel before 1.5 s";
    EXPECT_EQ(Clock().TimeScale(), 0.0f) << "the match is frozen behind the popup";
    RunRealSeconds(0.15);
    ASSERT_TRUE(popup->popupTrans);
    EXPECT_FALSE(popup->text->Object().IsOn()) << "the headline gives way";
    EXPECT_EQ(popup->ReviveGroup() != nullptr, c.revivePanel);
    EXPECT_EQ(static_cast<bool>(popup->reward), !c.revivePanel);
    if (EndGameReviveGroup* revive = popup->ReviveGroup()) {
      EXPECT_EQ(Label(revive->reviveButtonText), c.button);
      EXPECT_EQ(revive->reviveCountText->Object().IsOn(), c.count != nullptr);
      if (c.count) {
        EXPECT_EQ(Label(revive->reviveCountText), c.count);
      }
    }
    TearDownMatch();
  }
}

TEST_F(EndGamePopupTest, TheCountdownShowsTheDeclineAtSevenAndDeclinesAfterZeroHasShownASecond) {
  gm->Run();
  gm->EndGame(GameState::Die);
  // FirstPanel stops 0.05 s after the panel is due, so the checks at whole seconds below land
  // shortly after a number changes and not on the change itself.
  EndGameReviveGroup& revive = Revive(FirstPanel());
  EXPECT_EQ(Label(revive.countdownText), "9");
  EXPECT_FALSE(revive.noThanksButton->Object().IsOn());
  RunRealSeconds(1.0);
  EXPECT_EQ(Label(revive.countdownText), "8");
  EXPECT_FALSE(revive.noThanksButton->Object().IsOn());
  RunRealSeconds(1.0);
  EXPECT_EQ(Label(revive.countdownText), "7");
  EXPECT_TRUE(revive.noThanksButton->Object().IsOn());
  EXPECT_NEAR(revive.countdownCircle->FillAmount(), 7.0f / 9.0f, 0.02f);
  // Two seconds have passed, so this makes nine: 9 has counted down to 0, but the panel stays for
  // the second in which 0 is shown.
  RunRealSeconds(7.0);
  EXPECT_EQ(Label(revive.countdownText), "0");
  EndGamePopup& popup = *OpenPopup();
  EXPECT_TRUE(popup.ReviveGroup());
  RunRealSeconds(1.0);
  EXPECT_FALSE(popup.ReviveGroup()) << "after 0 has shown a second the reward panel replaces it";
  EXPECT_TRUE(popup.reward);

  TearDownMatch();
  gm->Run();
  gm->EndGame(GameState::Die);
  EndGameReviveGroup& again = Revive(FirstPanel());
  // The decline button appears when the counter reaches 7, two seconds in, so pressing any earlier
  // would find it hidden.
  RunRealSeconds(2.1);
  Press(*again.noThanksButton);
  EXPECT_TRUE(OpenPopup()->reward) << "the decline button leads to the reward";
  EXPECT_GE(Played("buttonClick"), 1u);
}

struct ReviveCase {
  const char* name;
  double fill;
  int tickets;
  GameState end;
};

class ReviveGateTest : public EndGamePopupTest, public ::testing::WithParamInterface<ReviveCase> {};

// A ticket pays at once; a video pays once watched, and the countdown waits for it; with
// neither the toast says so and the countdown goes on.
TEST_P(ReviveGateTest, RevivePaidByATicketOrAVideoOrRefused) {
  // The branches below follow the order of payment: a ticket is used if there is one, else a video
  // if one can fill, else the revive is refused.
  const ReviveCase& c = GetParam();
  StartAds(c.fill);
  UserData::Cache().skipTicket = c.tickets;
  Train& mine = StartMatch(6);
  // A death goes through the train, so the revive has to bring a train back, with its head level
  // of 6. A time out ends the match with the train still there, so what the revive gives is time.
  if (c.end == GameState::Die) {
    mine.Die(false);
  } else {
    gm->RemainTime = 0;
    gm->EndGame(GameState::TimeOut);
  }
  EndGameReviveGroup& revive = Revive(FirstPanel());
  RunRealSeconds(1.0);  // the counter reads 8
  Press(*revive.reviveButton);

  if (c.tickets > 0) {
    EXPECT_EQ(UserData::Cache().skipTicket, c.tickets - 1);
    EXPECT_EQ(OpenPopup(), nullptr) << "closed at once";
    EXPECT_EQ(gm->Stage, GameState::Running);
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_EQ(gm->useReviveCount, 1);
    if (c.end == GameState::Die) {
      ASSERT_TRUE(roster->MyTrain);
      EXPECT_EQ(roster->MyTrain->Level(), 6);
    } else {
      // The clock stood at 0 and gains 3 s; the first second is taken off during the frames of the
      // press, leaving 2.
      EXPECT_EQ(gm->RemainTime, EXTRA_TIME - 1) << "the extra time's countdown has begun";
    }
    const auto used = Events("use_skip_ticket");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["why"], "ReviveHunting");
  } else if (c.fill > 0.0) {
    EXPECT_TRUE(OpenPopup());
    // The video pays 1 s after it shows, so 0.9 s is still inside it. A countdown that kept
    // running would have passed from 8 to 7 by now. The next 1.2 s go beyond the payment.
    RunRealSeconds(0.9);
    EXPECT_EQ(Label(revive.countdownText), "8") << "the countdown waits while the video plays";
    RunRealSeconds(1.2);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(gm->Stage, GameState::Running);
    EXPECT_TRUE(roster->MyTrain);
    const auto completed = Events("ads_completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["why"], "ReviveHunting");
  } else {
    EXPECT_EQ(Toast(), "REWARD VIDEO NOT AVAILABLE");
    EXPECT_EQ(gm->Stage, GameState::Die);
    // About two seconds have now passed since the panel opened, which is where the counter reaches
    // 7 and the decline button appears.
    RunRealSeconds(1.0);
    EXPECT_EQ(Label(revive.countdownText), "7") << "the countdown goes on";
    EXPECT_TRUE(revive.noThanksButton->Object().IsOn());
  }
}

// The ticket cases have a fill of 0, so no video could have paid in the ticket's place. The names
// become part of the test names, so they must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Payments, ReviveGateTest,
                         ::testing::Values(ReviveCase{"TicketAfterADeath", 0.0, 1, GameState::Die},
                                           ReviveCase{"TicketAfterATimeOut", 0.0, 2, GameState::TimeOut},
                                           ReviveCase{"Video", 1.0, 0, GameState::Die},
                                           ReviveCase{"Neither", 0.0, 0, GameState::Die}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EndGamePopupTest, TheFifthDeathOffersTheFreeTicketsOnceAndTheReviveTakesOne) {
  StartAds(0.0);
  // Four deaths are already counted, so the one below is the fifth.
  UserData::Cache().deadCount = 4;
  StartMatch(6).Die(false);
  EndGameReviveGroup& revive = Revive(FirstPanel());
  EXPECT_TRUE(revive.skipTicketReward->IsOn());
  EXPECT_FALSE(revive.CountdownRunning()) << "no countdown while the gift is offered";
  EXPECT_FLOAT_EQ(revive.reviveMain->GetTransform().LocalScale().x, 0.0f);
  // Without the gift the decline button would have appeared after 2 s, so 3 s proves that the
  // countdown is really held back.
  RunRealSeconds(3.0);
  EXPECT_FALSE(revive.noThanksButton->Object().IsOn());

  Press(*revive.claimTicketButton);
  EXPECT_EQ(UserData::Cache().skipTicket, 2);
  EXPECT_TRUE(UserData::Cache().trialTicket);
  EXPECT_FALSE(revive.skipTicketReward->IsOn());
  EXPECT_TRUE(revive.skipTicketTutorial->IsOn());
  // The revive part grows from scale 0 to full size after the claim. The countdown stays off even
  // then, so the player can take the time to use a ticket.
  RunRealSeconds(0.35);
  EXPECT_FLOAT_EQ(revive.reviveMain->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(revive.CountdownRunning());
  EXPECT_FALSE(revive.noThanksButton->Object().IsOn());

  Press(*revive.reviveButton);
  EXPECT_EQ(UserData::Cache().skipTicket, 1);
  EXPECT_EQ(gm->Stage, GameState::Running);

  roster->MyTrain->Die(false);  // the sixth death: the gift is not offered again
  EXPECT_FALSE(Revive(FirstPanel()).skipTicketReward->IsOn());
  // The new engine works on the same data folder, so the flag can be true only if it was written
  // to disk.
  Restart();
  EXPECT_TRUE(UserData::Cache().trialTicket) << "saved";
}

// The last opponent died while the player was dead: the revive must not swallow the win.
TEST_F(EndGamePopupTest, AReviveThatBringsTheWinOpensTheWinsOwnPopup) {
  StartAds(0.0);
  UserData::Cache().skipTicket = 1;
  Train& mine = MakeTrain({6}, glm::vec3(0.0f), 0.0f, 0, true);
  Train& last = roster->CreateAiTrain({1}, 2);
  gm->SetGameMode(GameMode::Hunting);
  gm->Run();
  // The order matters: the player dies first, so the opponent's death leaves no living winner and
  // the match stays lost until the revive.
  mine.Die(false);
  last.Die(false);
  EndGameReviveGroup& revive = Revive(FirstPanel());
  // The ticket pays at once, so within this one press the revive closes its own popup and the win
  // opens another.
  Press(*revive.reviveButton);
  EXPECT_EQ(gm->Stage, GameState::Win);
  EndGamePopup* won = OpenPopup();
  ASSERT_NE(won, nullptr) << "the win's popup is open, not closed by the revive";
  EXPECT_EQ(won->text->GetText(), "Finished");
  // The match must still be frozen half a second later, which shows that closing the revive's
  // popup did not leave the clock running under the win's popup.
  RunRealSeconds(0.5);
  EXPECT_EQ(Clock().TimeScale(), 0.0f);
  EXPECT_TRUE(FirstPanel().reward);
}

}  // namespace
