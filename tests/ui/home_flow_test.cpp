/*
 * Drives the home screen as a player would, from the reward buttons and red dots to the start of a
 * match. The fixture builds the whole scene, and its Press waits for a button to be up and still
 * before tapping it through the input queue. Two profiles are used: a fresh one, which sees fewer
 * choices, and a returning one with some matches behind it. Choosing a mode leads through the
 * bonus offer, where there is one, and the loading screen into the running match, and the tests
 * check the state at each of these stops.
 */
#include "arena/demo_train.hpp"
#include "framework/date_time.hpp"
#include "match/game_manager.hpp"
#include "match/train_manager.hpp"
#include "tests/ui/home_fixture.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/loading_player_info.hpp"
#include "ui/home/loading_ui.hpp"
#include "ui/home/select_bonus_popup.hpp"
#include "ui/home/select_mode_popup.hpp"
#include "ui/home/skill_number_info.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/event_notification_popup.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/setting_menu.hpp"
#include "ui/meta/shop_popup.hpp"
#include "ui/meta/skin_popup.hpp"
#include "ui/meta/spin_popup.hpp"
#include "ui/meta/change_name_popup.hpp"

#include <chrono>

namespace {

using namespace std::chrono_literals;

// A negative span gives a moment in the future, which the red dot test uses to imitate a clock
// that was set back.
Quilnar::DateTimeTicks Ago(Quilnar::TickSpan span) { return Quilnar::DateTime::Now().Ticks() - span.count(); }

// False for an empty reference as well as for an object that is switched off, so a dot that was
// never created counts as not showing.
bool On(const engine::Ref<engine::SceneObject>& object) { return object && object->IsOn(); }

// Both lookups dereference the result unchecked, so the popup has to be in the tree already. The
// bonus popup is fetched while it is still closed, which works because it is there before it
// opens.
SelectModePopup& ModePopup(test::HomeFixture& f) { return *f.CanvasRoot().FindInTree<SelectModePopup>(true); }
SelectBonusPopup& BonusPopup(test::HomeFixture& f) { return *f.CanvasRoot().FindInTree<SelectBonusPopup>(true); }

// Presses a home button: it plays the click and opens its popup, which is then closed.
template <class P>
void PressOpens(test::HomeFixture& f, const char* name) {
  // Taken before the press so that the check is for exactly one more click, however many the
  // earlier popups caused.
  const std::size_t before = f.Clicks();
  f.Press(name);
  f.RunFrames(30);
  EXPECT_EQ(f.Clicks(), before + 1) << name << " plays the interface click";
  P* popup = f.CanvasRoot().FindInTree<P>(true);
  ASSERT_TRUE(popup && popup->IsOpen()) << name << " opens its popup";
  // Compiled only for popups derived from ScaleFromButtonPopup; the template also serves types
  // that need not have a startButton.
  if constexpr (std::derived_from<P, ScaleFromButtonPopup>) {
    EXPECT_EQ(popup->startButton.Get(), f.Find(name)) << "a button popup grows out of the home button pressed";
  }
  // The popup must be closed and given time to go, or it could still cover home when the caller
  // presses the next button.
  popup->Close();
  f.RunFrames(40);
}

class NewPlayerHomeTest : public test::HomeFixture {};

class ReturningPlayerHomeTest : public test::HomeFixture {
 protected:
  // Three started matches open up all the mode cards. tutPopupIdx 1 marks the first daily popup as
  // spent, so it does not come up over home, and the fill rate of 0 means that no video is ever
  // found, which the bonus test relies on.
  ReturningPlayerHomeTest()
      : HomeFixture([](UserData& user) {
          user.startGameCount = 3;
          user.tutPopupIdx = 1;
          user.bestTime = 42.5f;
        }, false, 0.0) {}
};

TEST_F(NewPlayerHomeTest, RedDotsFollowTheThreeClocks) {
  HomeUI& home = scene->home;
  EXPECT_TRUE(On(home.checkInRedDot) && On(home.idleRewardRedDot) && On(home.luckySpinRedDot))
      << "a new player has every reward waiting";
  EXPECT_FALSE(On(home.newSkinTag));
  // The rows sit on both sides of the waits: daily is not ready after 22 h 59 min but is after 23
  // h 1 min, idle turns between 59 and 61 minutes, and the spin is still waiting at 1 h. Claims
  // lying in the future must read as not ready.
  const struct {
    Quilnar::TickSpan daily, idle, spin;
    bool dailyDot, idleDot, spinDot;
  } cases[] = {
      {22h + 59min, 59min, 1h, false, false, false},
      {23h + 1min, 61min, 23h + 1min, true, true, true},
      {-1h, -1h, -1h, false, false, false},  // a clock set back before the claims
  };
  UserData& user = UserData::Cache();
  for (const auto& c : cases) {
    user.claimDaily = Ago(c.daily);
    user.claimIdle = Ago(c.idle);
    user.spinTime = Ago(c.spin);
    // Changing the claim times does not move the dots by itself; they are worked out again in this
    // call.
    home.RefreshRedDot();
    EXPECT_EQ(On(home.checkInRedDot), c.dailyDot);
    EXPECT_EQ(On(home.idleRewardRedDot), c.idleDot);
    EXPECT_EQ(On(home.luckySpinRedDot), c.spinDot);
  }
  user.newSkinTag = {3};
  home.RefreshRedDot();
  EXPECT_TRUE(On(home.newSkinTag));
}

// Each meta-game button plays the click and opens its own popup over home; the button
// popups grow out of the very button pressed.
TEST_F(NewPlayerHomeTest, MetaButtonsClickAndOpenTheirPopups) {
  PressOpens<DailyRewardPopup>(*this, "DailyButton");
  PressOpens<IdleRewardPopup>(*this, "IdleButton");
  PressOpens<SpinPopup>(*this, "SpinButton");
  PressOpens<ShopPopup>(*this, "ShopButton");
  PressOpens<ChangeNamePopup>(*this, "NameButton");
  // The skins screen covers home and gives it back when it closes.
  SkinPopup* skins = CanvasRoot().FindInTree<SkinPopup>(true);
  // The skins popup does not exist until it is first opened, unlike the mode and bonus popups, so
  // the pointer has to be looked up again after the press.
  EXPECT_EQ(skins, nullptr);
  Press("SkinsButton");
  RunFrames(30);
  skins = CanvasRoot().FindInTree<SkinPopup>(true);
  ASSERT_TRUE(skins && skins->IsOpen());
  EXPECT_FALSE(scene->home.main->IsOn());
  skins->Close();
  RunFrames(40);
  EXPECT_TRUE(scene->home.main->IsOn());
  // One settings panel however often the button is pressed.
  Press("SettingsButton");
  // Calls the handler directly, because the panel opened by the press may now lie over the button.
  // A second request must not add another menu.
  scene->home.OnSettingClick();
  std::vector<SettingMenu*> menus;
  scene->home.main->FindAllInTree<SettingMenu>(menus);
  EXPECT_EQ(menus.size(), 1u);
  // Rankings, upgrades and events wait for the first match.
  EXPECT_EQ(Find("RankingButton"), nullptr);
  EXPECT_EQ(Find("UpgradeButton"), nullptr);
}

// What the meta-game screens ask of home and of the showcase train reaches them.
TEST_F(NewPlayerHomeTest, MetaScreensReachHomeAndTheShowcase) {
  HomeUI& home = scene->home;
  Press("DailyButton");
  Press("Claim");
  Press("Close");
  RunFrames(40);
  // The dot was lit for a new player, so finding it dark shows both that the claim was stored and
  // that closing the popup had home look again.
  EXPECT_FALSE(On(home.checkInRedDot)) << "the daily popup's close refreshes the red dots";

  Press("NameButton");
  RunFrames(30);
  ChangeNamePopup* rename = CanvasRoot().FindInTree<ChangeNamePopup>(true);
  ASSERT_NE(rename, nullptr);
  // Nine letters, within the limits for names and with no spare blanks, so it is stored as typed
  // and the label can be compared with the profile.
  rename->nameInput->SetValue("Ada Lovel");
  Press("Confirm");
  RunFrames(40);
  EXPECT_EQ(home.playerNameText->GetText(), UserData::Cache().name);
  EXPECT_EQ(UserData::Cache().name, "Ada Lovel");

  DemoTrain& showcase = scene->showcase;
  // Read before the skins screen opens and used twice: the camera must be CAMERA_DROP below this
  // height while the screen is up and back at it afterwards.
  const glm::vec3 rest = showcase.CameraStartPos();
  Press("SkinsButton");
  RunFrames(90);
  SkinPopup* skins = CanvasRoot().FindInTree<SkinPopup>(true);
  ASSERT_TRUE(skins && skins->IsOpen());
  EXPECT_FLOAT_EQ(showcase.CameraOffset().y, rest.y - DemoTrain::CAMERA_DROP) << "the preview camera lowers";
  // A skin the player does not own cannot be the one being worn, so the change on the showcase is
  // visible, and so is the return to the player's own.
  const std::int32_t other = home.NotOwnedIds().front();
  skins->ShowSkin(other);
  EXPECT_EQ(showcase.SkinId(), other) << "the showcase wears the skin shown";
  skins->Close();
  RunFrames(90);
  EXPECT_EQ(showcase.SkinId(), UserData::Cache().SkinId()) << "and the player's own again after";
  EXPECT_FLOAT_EQ(showcase.CameraOffset().y, rest.y);
  EXPECT_FALSE(On(home.trySkinGroup));
}

TEST_F(NewPlayerHomeTest, FirstMatchOffersOnlyTheFirstCardAndSkipsTheBonus) {
  Press("PlayButton");
  SelectModePopup& popup = ModePopup(*this);
  RunFrames(10);
  ASSERT_TRUE(popup.IsOpen());
  // All three cards exist even for a new player; two of them are just switched off, which is why
  // the Survival button cannot be found below.
  ASSERT_EQ(popup.units.size(), 3u);
  EXPECT_TRUE(popup.units[0]->IsOn());
  EXPECT_FALSE(popup.units[1]->IsOn());
  EXPECT_FALSE(popup.units[2]->IsOn());
  EXPECT_TRUE(popup.tutorial) << "the first-match pointer";
  EXPECT_EQ(Find("SurvivalButton"), nullptr);

  Press("HuntingButton");
  EXPECT_FALSE(scene->home.main->IsOn()) << "choosing a mode leaves home";
  EXPECT_TRUE(popup.IsClosing());
  EXPECT_EQ(scene->loadingScreen.title->GetText(), "Hunting mode");
  // RunUntil gives up quietly after its frame limit, so the stage is checked again on the next
  // line; without that a match that never started would go unnoticed here.
  RunUntil([this] { return scene->game.Stage == GameState::Running; });
  EXPECT_EQ(scene->game.Stage, GameState::Running);
  RunFrames(2);
  EXPECT_FALSE(BonusPopup(*this).IsOpen()) << "no bonus before the first match";
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(popup.tutorial);
  EXPECT_FALSE(scene->showcase.Running()) << "the showcase stops for the match";
  EXPECT_FALSE(scene->loadingScreen.Showing());
}

TEST_F(ReturningPlayerHomeTest, ModeCardsRecordsBonusAndTheOpponentReveal) {
  // Level 9 is shown as 2 to the power of 10, the 1024 expected below. It is set before the popup
  // opens, since the popup fills its texts from the profile.
  UserData::Cache().SetHighestCube(GameMode::Survival, 9);
  UserData::Cache().Save();
  Press("PlayButton");
  SelectModePopup& popup = ModePopup(*this);
  RunFrames(12);
  for (const auto& unit : popup.units) EXPECT_TRUE(unit->IsOn());
  EXPECT_FALSE(popup.tutorial);
  EXPECT_EQ(popup.highestScore->GetText(), "Your best score: 1024");
  EXPECT_EQ(popup.bestTime->GetText(), "Your best Time: 42.5s");

  Press("SurvivalButton");
  SelectBonusPopup& bonus = BonusPopup(*this);
  RunUntil([&bonus] { return bonus.IsOpen(); });
  ASSERT_TRUE(bonus.IsOpen());
  // No ticket and no video: the gate's toast, the offer stays and the loading waits.
  UserData::Cache().skipTicket = 0;
  UserData::Cache().Save();
  engine::Button* take = Find("BigCubeButton");
  ASSERT_NE(take, nullptr);
  // Clicked directly, without the pointer. With neither a ticket nor a video the click must leave
  // everything as it was, apart from the toast: the popup stays open and the stage stays at
  // Prepare.
  take->Click();
  RunFrames(30);
  EXPECT_EQ(scene->ui.toastText->GetText(), UIManager::NO_VIDEO_TEXT);
  EXPECT_TRUE(bonus.IsOpen());
  EXPECT_EQ(scene->game.Stage, GameState::Prepare);
  // With a ticket the big cube is granted at once.
  UserData::Cache().skipTicket = 1;
  UserData::Cache().Save();
  Press("BigCubeButton");
  EXPECT_FALSE(bonus.IsOpen());
  EXPECT_EQ(UserData::Cache().skipTicket, 0);
  // The grant is a flag on the train manager, set while the match is still being prepared, so that
  // it is in place when the player's train is created.
  EXPECT_TRUE(scene->trains.StartWithBigCube);

  LoadingUI& loading = scene->loadingScreen;
  RunUntil([&loading] { return loading.root->IsOn(); });
  RunFrames(6);  // a row a frame
  // The number of opponents can differ from the number of rows. Rows beyond it stay off, and the
  // loop that compares names further down stops at whichever runs out first.
  const std::size_t opponents = scene->trains.randomArrPlayerInfo.size();
  for (std::size_t i = 0; i < loading.loadingInfoRows.size(); ++i) {
    EXPECT_EQ(loading.loadingInfoRows[i]->Object().IsOn(), i < opponents);
    EXPECT_EQ(loading.loadingInfoRows[i]->playerName->GetText(), "Waiting...");
  }
  // Names are revealed over time, so they are compared only once the announced finish has passed;
  // before that a row may still say "Waiting...".
  RunUntil([this, &loading] { return Clock().RealTime() > loading.FinishShowPlayerTime(); });
  for (std::size_t i = 0; i < loading.loadingInfoRows.size() && i < opponents; ++i)
    EXPECT_EQ(loading.loadingInfoRows[i]->playerName->GetText(), scene->trains.randomArrPlayerInfo[i]->name);
  RunUntil([this] { return scene->game.Stage == GameState::Running; });
  RunFrames(2);
  EXPECT_EQ(scene->game.Mode, GameMode::Survival);
  // The match may not start the moment the last name appears: AFTER_REVEAL has to pass as well, so
  // that the full list can be read.
  EXPECT_GE(Clock().RealTime(), loading.FinishShowPlayerTime() + LoadingUI::AFTER_REVEAL);
  for (const auto& row : loading.loadingInfoRows) EXPECT_FALSE(row->Object().IsOn());
  // The borrowed frame is back on its card.
  EXPECT_EQ(popup.decoFrame[GameMode::Survival]->Object().Parent(), popup.units[1].Get());
}

TEST(SelectModePopupText, BestTimeShowsAtMostTwoDecimals) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{42.5f, "Your best Time: 42.5s"}, {10.0f, "Your best Time: 10s"}, {3.14159f, "Your best Time: 3.14s"}};
  // Trailing zeros are dropped along with an empty fraction: 10.0 becomes "10s", 42.5 keeps one
  // decimal and 3.14159 is cut to 3.14.
  for (const auto& c : cases) EXPECT_EQ(SelectModePopup::BestTimeText(c.seconds), c.text);
}

}  // namespace
