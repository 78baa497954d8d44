/*
 * Runs the skin popup through its tabs, entries and buttons and checks what it shows against the
 * profile and the catalogs. The popup reaches the rest of the menu through MetaLinks, whose
 * callbacks the fixture replaces with recorders. A test prepares the profile, opens the popup,
 * picks an entry in the open tab and presses a button, then reads the profile, the events and the
 * recorded calls. The last test needs no popup and checks the quest texts directly.
 */
#include "content/skin_templates.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_list.hpp"
#include "tests/ui/meta_fixture.hpp"
#include "ui/meta/avatar_scroll_unit.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/meta/my_const.hpp"
#include "ui/meta/skin_popup.hpp"

#include <gtest/gtest.h>

namespace {

// Skins and trails of the catalogs with no quest: 4 is a Normal skin (1000 coins), 3 a
// Normal trail (800 coins).
constexpr std::int32_t PLAIN_SKIN = 4;
constexpr std::int32_t PLAIN_FX = 3;

class SkinPopupTest : public test::MetaFixture {
 protected:
  // The callbacks capture this fixture and write to its fields, so they may only be called while
  // it is alive.
  SkinPopupTest() {
    MetaLinks& links = MetaLinks::Of();
    links.SetNewSkinBadge = [this](bool on) { badge = on; };
    links.ShowcaseSkin = [this](int id) { showcaseSkin = id; };
    links.ShowcaseFx = [this](int id) { showcaseFx = id; };
    links.ShowHome = [this](bool on) { homeShown = on; };
  }
  // Adds a new popup on every call, so a test that opens it twice must use the reference it got
  // last. The 0.4 s let the opening play on the real clock, since game time stands still.
  SkinPopup& OpenSkins() {
    Ui().popups.Add(MakeSkinPopupTemplate(kit));
    SkinPopup* popup = Ui().popups.Show<SkinPopup>();
    RunRealSeconds(0.4);
    return *popup;
  }
  // Searches only the open tab's entries. Skins and trails number their ids separately, so id 4
  // means a different item in each tab and the right tab must be open first. An unknown id throws,
  // which fails the test instead of handing back a null entry.
  AvatarScrollUnit& Entry(SkinPopup& popup, std::int32_t id) {
    for (const auto& e : popup.fxTab ? popup.speedUpFxAvatars : popup.skinAvatars)
      if (e->Id == id) return *e;
    throw std::runtime_error("no entry " + std::to_string(id));
  }
  /// Presses an entry through the hit test, scrolling its list until it shows.
  void PressEntry(SkinPopup& popup, std::int32_t id) {
    engine::ScrollList& list = *(popup.fxTab ? popup.fxScroll : popup.skinScroll);
    // Starting at the top means the entry can only be on screen or further down, so scrolling one
    // way is enough.
    list.ScrollToTop();
    AvatarScrollUnit& entry = Entry(popup, id);
    const auto window = list.Object().Find<engine::UiRect>();
    // At most 40 steps of 100, a scroll of 4000 in total; an entry that is still hidden after that
    // is left for the tap below to report.
    for (int i = 0; i < 40; ++i) {
      RunFrames(1);
      const auto box = entry.Object().Find<engine::UiRect>()->ScreenRect();
      // Stops once the entry's lower edge is no longer below the window's. With the window's edge
      // at 200, an entry edge at 150 scrolls on and one at 250 stops. The frame run before it lets
      // the last scroll reach the rectangles.
      if (window->ScreenRect().Min().y <= box.Min().y) break;
      list.ScrollBy({0.0f, 100.0f});
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(Tap(*entry.Object().Find<engine::Button>()));
  }
  bool On(const engine::Ref<engine::Button>& b) { return b->Object().IsOnInTree(); }

  // Both flags start as true so that a false in a test proves the popup made the call.
  bool badge = true;
  bool homeShown = true;
  // Starts at -1 because 0 is a real skin and could not be told from a call that never came.
  int showcaseSkin = -1;
  int showcaseFx = -1;
};

TEST_F(SkinPopupTest, OpensOnTheSkinsTabWithEveryEntryByRarityAndTheDefaultNeverLocked) {
  SkinPopup& popup = OpenSkins();
  EXPECT_FALSE(popup.fxTab);
  EXPECT_FALSE(homeShown);
  ASSERT_EQ(popup.skinAvatars.size(), cubes->skinCubes.size());
  EXPECT_TRUE(popup.speedUpFxAvatars.empty()) << "the trails' entries wait for their tab";
  // Entries may share a rarity, so each one only has to be at least as rare as the one before. The
  // entry's id is its index in the skin catalog.
  int last = 0;
  for (const auto& e : popup.skinAvatars) {
    const int rarity = static_cast<int>(cubes->skinCubes[static_cast<std::size_t>(e->Id)].rarity);
    EXPECT_GE(rarity, last);
    last = rarity;
    EXPECT_EQ(e->lockIcon->IsOn(), e->Id != 0) << e->Id;
  }
  // There is one tick icon, moved under the entry of the item in use, so its parent tells which
  // entry is marked.
  EXPECT_EQ(popup.tickIcon->Parent(), &Entry(popup, 0).Object());
  RunFrames(1);
  EXPECT_TRUE(popup.skinAvatars.front()->frame->IsEnabled());
  EXPECT_FALSE(popup.skinAvatars.back()->frame->IsEnabled()) << "an entry below the list's window is not drawn";
  // Position 0 is the bottom of the list: the last entry is drawn there and the first no longer
  // is.
  popup.skinScroll->SetVerticalPosition(0.0f);
  RunFrames(1);
  EXPECT_TRUE(popup.skinAvatars.back()->frame->IsEnabled());
  EXPECT_FALSE(popup.skinAvatars.front()->frame->IsEnabled());
  popup.skinScroll->ScrollToTop();
  EXPECT_TRUE(On(popup.selectBtn));
  EXPECT_FALSE(popup.selectBtn->IsInteractable()) << "skin 0 is already the one in use";

  // Pressing the tab is what fills the trail entries, which were empty until now.
  ASSERT_TRUE(Press(popup.Object(), "TabFx"));
  EXPECT_TRUE(popup.fxTab);
  EXPECT_EQ(popup.speedUpFxAvatars.size(), cubes->speedUpFxInfos.size());
  EXPECT_FALSE(popup.btnTabSpeedUpFx->IsInteractable());
  EXPECT_FLOAT_EQ(popup.btnTabSkinCube->Object().GetTransform().LocalScale().y, 0.9f);
}

TEST_F(SkinPopupTest, AQuestSkinShowsItsProgressAndNoBuyButton) {
  // One game of the three the quest asks for, which gives the (1/3) in the text below.
  Profile().godlikeCount = 1;
  SkinPopup& popup = OpenSkins();
  PressEntry(popup, MyConst::GODLIKE_SKIN);
  EXPECT_EQ(showcaseSkin, MyConst::GODLIKE_SKIN);
  EXPECT_FALSE(On(popup.buyBtn));
  EXPECT_TRUE(On(popup.tryBtn));
  EXPECT_EQ(popup.howToUnlockText->GetText(), "Become <color=#fcba03>GODLIKE</color> in 3 games (1/3)");
  // Moving on to a skin without a quest must undo the quest view: the buy button and price return
  // and the text goes.
  PressEntry(popup, PLAIN_SKIN);
  EXPECT_TRUE(On(popup.buyBtn));
  EXPECT_FALSE(popup.howToUnlockText->Object().IsOn());
  EXPECT_EQ(popup.goldPriceText->GetText(), "1000");
}

TEST_F(SkinPopupTest, ShowingANewSkinDropsItsTagAndClosingClearsTheBadgeWhenNoneIsLeft) {
  // Owned and flagged as new, unlike a purchase, which leaves the tag list empty.
  Profile().SetOwnedSkin(PLAIN_SKIN, true);
  SkinPopup& popup = OpenSkins();
  EXPECT_TRUE(Entry(popup, PLAIN_SKIN).newTag->IsOn());
  PressEntry(popup, PLAIN_SKIN);
  EXPECT_FALSE(Entry(popup, PLAIN_SKIN).newTag->IsOn());
  EXPECT_TRUE(Profile().newSkinTag.empty());
  EXPECT_TRUE(popup.selectBtn->IsInteractable());
  popup.Close();
  EXPECT_FALSE(badge);
  EXPECT_TRUE(homeShown);
  EXPECT_EQ(showcaseSkin, 0) << "the skin in use goes back on the showcase";
}

TEST_F(SkinPopupTest, BuyingTakesExactlyThePriceAndOneCoinShortChangesNothing) {
  struct Case {
    bool fx;
    std::int32_t id;
    std::int64_t price;
    const char* event;
    const char* idName;
    const char* reason;
  };
  for (const Case c : {Case{false, PLAIN_SKIN, 1000, "buy_skin", "skin_id", "BuySkin"},
                       Case{true, PLAIN_FX, 800, "buy_fx", "fx_id", "BuySpeedUpFx"}}) {
    SCOPED_TRACE(c.event);
    SkinPopup& popup = OpenSkins();
    // The trail's tab has to be open before PressEntry, which looks only in the open tab.
    if (c.fx) {
      ASSERT_TRUE(Press(popup.Object(), "TabFx"));
    }
    PressEntry(popup, c.id);
    // Leaves the balance one short whatever it was: with 0 coins and a price of 1000 this adds
    // 999.
    Profile().AddCoin(c.price - 1 - Profile().coin, "Cheat");
    ASSERT_TRUE(Press(popup.Object(), "Buy"));
    EXPECT_EQ(Toast(), "NOT ENOUGH GOLD");
    EXPECT_EQ(Profile().coin, c.price - 1);
    EXPECT_FALSE(c.fx ? Profile().GetOwnedFx(c.id) : Profile().GetOwnedSkin(c.id));

    // The single missing coin makes the balance equal the price, which must be enough and leave 0.
    Profile().AddCoin(1, "Cheat");
    ASSERT_TRUE(Press(popup.Object(), "Buy"));
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_TRUE(c.fx ? Profile().GetOwnedFx(c.id) : Profile().GetOwnedSkin(c.id));
    // Buying also puts the item to use, with no press on Select.
    EXPECT_EQ(c.fx ? Profile().SpeedUpFxId() : Profile().SkinId(), c.id);
    EXPECT_TRUE(Profile().newSkinTag.empty()) << "a bought skin carries no new tag";
    EXPECT_FALSE(On(popup.buyBtn));
    EXPECT_FALSE(On(popup.tryBtn));
    EXPECT_FALSE(popup.selectBtn->IsInteractable());
    EXPECT_EQ(popup.tickIcon->Parent(), &Entry(popup, c.id).Object());
    const auto bought = Events(c.event);
    // Exactly one event although Buy was pressed twice: the refused press must not log a purchase.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0][c.idName], c.id);
    EXPECT_EQ(CoinReasons().back(), c.reason);
    // The next case opens a popup of its own, so this one is closed and given a frame first.
    popup.Close(false);
    RunFrames(1);
  }
}

TEST_F(SkinPopupTest, TryingATrailAfterBrowsingASkinTriesBoth) {
  SkinPopup& popup = OpenSkins();
  PressEntry(popup, PLAIN_SKIN);
  ASSERT_TRUE(Press(popup.Object(), "TabFx"));
  PressEntry(popup, PLAIN_FX);
  Profile().skipTicket = 1;
  ASSERT_TRUE(Press(popup.Object(), "Try"));
  // SkinId() reports the skin on trial, while the skinId field keeps the one really chosen and
  // stays at 0.
  EXPECT_EQ(Profile().SkinId(), PLAIN_SKIN);
  EXPECT_EQ(Profile().SpeedUpFxId(), PLAIN_FX);
  EXPECT_EQ(Profile().skinId, 0) << "a trial is not a purchase";
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(Events("use_skip_ticket").at(0)["why"], "TrySkin");

  // Without a ticket or a video nothing is tried.
  UserData::ResetTrySkinAndFx();
  // The trial was cleared just before, so a SkinId() of 0 below shows that this press tried
  // nothing.
  SkinPopup& again = OpenSkins();
  PressEntry(again, PLAIN_SKIN);
  ASSERT_TRUE(Press(again.Object(), "Try"));
  EXPECT_EQ(Toast(), "REWARD VIDEO NOT AVAILABLE");
  EXPECT_EQ(Profile().SkinId(), 0);
  EXPECT_TRUE(again.IsOpen());
}

TEST_F(SkinPopupTest, SelectingATrailMarksItAndKeepsTheSelectButtonOff) {
  Profile().SetOwnedFx(PLAIN_FX);
  SkinPopup& popup = OpenSkins();
  ASSERT_TRUE(Press(popup.Object(), "TabFx"));
  PressEntry(popup, PLAIN_FX);
  EXPECT_TRUE(popup.selectBtn->IsInteractable());
  ASSERT_TRUE(Press(popup.Object(), "Select"));
  EXPECT_EQ(Profile().speedUpFxId, PLAIN_FX);
  EXPECT_EQ(popup.tickIcon->Parent(), &Entry(popup, PLAIN_FX).Object());
  EXPECT_FALSE(popup.selectBtn->IsInteractable());
  // Leaving the entry and coming back makes the popup work out the button again, so it must read
  // the choice from the profile and not rely on the earlier press.
  PressEntry(popup, 0);
  PressEntry(popup, PLAIN_FX);
  EXPECT_FALSE(popup.selectBtn->IsInteractable());
  // The frame follows the entry being looked at, while the tick stays with the one in use; here
  // both are the same entry.
  EXPECT_EQ(popup.selectedFrame->Parent(), &Entry(popup, PLAIN_FX).Object());
}

TEST_F(SkinPopupTest, QuestTextsCarryTheProfilesProgress) {
  // A stored value n stands for the cube 2 to the power n + 1, so 10 is 2048 and 12 is 8192. The
  // score quests use the best of all modes, hence 8192.
  Profile().highestCube = {10, 12, 0};  // 2048 in Hunting, 8192 in Survival
  Profile().win = 4;
  Profile().killCount = 31;
  // The play quest adds up the modes: 3 + 4 + 0 gives the 7 in (7/10).
  Profile().endCount = {3, 4, 0};
  struct Case {
    bool fx;
    std::int32_t id;
    const char* text;
  };
  // Progress is not cut off at the goal, so a finished quest can read 8192/2048 or 31/30.
  for (const Case c : {Case{false, 1, "Reach score 2048 (8192/2048)"}, Case{false, 2, "Reach score 1 Million (8192/1M)"},
                       Case{false, 3, "Reach score 1 Billion (8192/1B)"},
                       Case{false, 18, "Win 5 times in Hunting mode (4/5)"}, Case{false, 21, "Day 7 login reward"},
                       Case{true, 2, "Play a 10 times (7/10)"}, Case{true, 4, "Kill a total of 30 enemies (31/30)"},
                       Case{true, 13, "Kill a total of 100 enemies (31/100)"}, Case{true, 16, "Day 6 login reward"}}) {
    std::string quest;
    EXPECT_TRUE(c.fx ? MyConst::QuestFxId(c.id, quest) : MyConst::QuestSkinId(c.id, quest));
    EXPECT_EQ(quest, c.text);
  }
  // For an id without a quest the functions return false and must leave the caller's string as it
  // was.
  std::string untouched = "kept";
  EXPECT_FALSE(MyConst::QuestSkinId(PLAIN_SKIN, untouched));
  EXPECT_FALSE(MyConst::QuestFxId(PLAIN_FX, untouched));
  EXPECT_EQ(untouched, "kept");
}

}  // namespace
