/*
 * Exercises the event notice, the event shop, the settings panel and the rename popup one at a
 * time, without the home screen around them. The fixture supplies the profile, a settable `now`
 * and helpers that press a button by name. Calls the popups would make to home go through
 * MetaLinks, which the test class points at counters. Where a value has to outlive the session,
 * the test calls Restart and reads it again from the store.
 */
#include "content/event_templates.hpp"
#include "content/setting_templates.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text_input.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "profile/setting_data.hpp"
#include "tests/ui/meta_fixture.hpp"
#include "ui/meta/change_name_popup.hpp"
#include "ui/meta/event_notification_popup.hpp"
#include "ui/meta/event_shop_popup.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/meta/setting_menu.hpp"

#include <gtest/gtest.h>

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class EventAndSettingsTest : public test::MetaFixture {
 protected:
  // The links stand in for home: a popup that asks for the mode selection or a name refresh merely
  // raises a counter, which the tests then compare.
  EventAndSettingsTest() {
    MetaLinks::Of().OpenSelectMode = [this] { ++selectModeOpened; };
    MetaLinks::Of().RefreshName = [this] { ++nameRefreshed; };
  }
  const Quilnar::DateTime eventEnd{2028, 1, 1, 0, 0, 0};
  int selectModeOpened = 0;
  int nameRefreshed = 0;
};

TEST_F(EventAndSettingsTest, TheNoticeCountsDownToTheShippedEndAndKeepsItsLabelAfterIt) {
  ASSERT_EQ(EventNotificationPopup::EndTime(), eventEnd) << "a year after the build";
  // The end minus 2 days, 3 hours, 4 minutes and 5 seconds must read "2d3:4:5": the parts are not
  // padded with zeros, and after one second of running only the last one drops.
  now = eventEnd - (days(2) + hours(3) + minutes(4) + seconds(5));
  EventNotificationPopup& notice = Open(MakeEventNotificationPopupTemplate(kit));
  EXPECT_EQ(notice.timeLeftText->GetText(), "2d3:4:5");
  RunRealSeconds(1.0);
  EXPECT_EQ(notice.timeLeftText->GetText(), "2d3:4:4");
  EXPECT_EQ(EventNotificationPopup::TimeLeftText(days(12) + seconds(59)), "12d0:0:59");

  notice.Close(false);
  now = eventEnd + seconds(1);
  EventNotificationPopup& late = Open(MakeEventNotificationPopupTemplate(kit));
  // One second past the end gives zero, not a negative span, so the time left is clamped before it
  // is turned into text.
  EXPECT_EQ(EventNotificationPopup::GetTimeLeft(), Quilnar::TickSpan{0});
  RunRealSeconds(1.5);
  EXPECT_EQ(late.timeLeftText->GetText(), "EVENT ENDED");
  ASSERT_TRUE(Press(late.Object(), "Go"));
  EXPECT_EQ(selectModeOpened, 1);
  EXPECT_FALSE(late.IsOpen());
}

TEST_F(EventAndSettingsTest, TheEventShopSellsForEventItemsOrAVideoAndNeverTwice) {
  const EventOffer offer = EventShopOffers().front();
  const std::string id = std::to_string(offer.skinId);
  EventShopPopup& shop = Open(MakeEventShopPopupTemplate(kit));
  // One item short of the price: the purchase must fail as a whole, with the balance and the
  // ownership both untouched. The next attempt has exactly the price, which shows that the limit
  // is inclusive and leaves 0.
  Profile().eventItem = offer.price - 1;
  ASSERT_TRUE(Press(shop.Object(), "Buy" + id));
  EXPECT_EQ(Toast(), "NOT ENOUGH ITEM");
  EXPECT_EQ(Profile().eventItem, offer.price - 1);
  EXPECT_FALSE(Profile().GetOwnedSkin(offer.skinId));

  Profile().eventItem = offer.price;
  ASSERT_TRUE(Press(shop.Object(), "Buy" + id));
  EXPECT_EQ(Profile().eventItem, 0);
  EXPECT_TRUE(Profile().GetOwnedSkin(offer.skinId));
  // A purchase does three things to the profile besides the payment: it records ownership, tags
  // the skin as new and puts it on.
  EXPECT_EQ(Profile().newSkinTag, std::vector<std::int32_t>{offer.skinId});
  EXPECT_EQ(Profile().SkinId(), offer.skinId);
  EXPECT_EQ(LabelOf(shop.Object(), "EventItems"), "0");
  EXPECT_FALSE(FindButton(shop.Object(), "Buy" + id)->IsInteractable());
  Profile().eventItem = 1000;
  shop.BuySkin(offer.skinId);  // past the switched-off button
  EXPECT_EQ(Profile().eventItem, 1000) << "an owned skin is not sold again";

  // This part needs at least two offers. With a single one, front and back would be the same skin,
  // already owned from the purchase above, and the ownership check would prove nothing.
  const EventOffer second = EventShopOffers().back();
  Profile().skipTicket = 1;
  ASSERT_TRUE(Press(shop.Object(), "Video" + std::to_string(second.skinId)));
  EXPECT_TRUE(Profile().GetOwnedSkin(second.skinId));
  EXPECT_EQ(Profile().SkinId(), second.skinId);
  EXPECT_EQ(Profile().eventItem, 1000);
  // The skip ticket takes the place of the video, and its event carries the skin id in the reason.
  // The event items stay at 1000, so the two ways of paying do not mix.
  EXPECT_EQ(Events("use_skip_ticket").at(0)["why"], "EventSkin" + std::to_string(second.skinId));
}

TEST_F(EventAndSettingsTest, TheSwitchesActAtOnceAndSurviveARestart) {
  // Written before the menu is created, so the toggle can show it only by reading the store. It
  // also makes music start off while the other two start on.
  SettingData::SetMusicEnable(false);
  SettingMenu& menu = Scene().Create(MakeSettingMenuTemplate(kit), &*Ui().canvas.Object().Child(0));
  RunRealSeconds(0.4);
  EXPECT_TRUE(menu.vibrationToggle->isOn);
  EXPECT_FALSE(menu.musicToggle->isOn) << "read from the store";
  // Drops the sounds recorded so far, so the count of 1 belongs to this press alone.
  Silent().Clear();
  ASSERT_TRUE(Press(menu.Object(), "Sound"));
  EXPECT_EQ(Played("buttonClick"), 1u) << "the click sounds before the switch silences it";
  EXPECT_FALSE(SettingData::SoundEnable());
  EXPECT_EQ(engine::AudioSystem::Of(Engine()).Volume(engine::AudioChannel::Effects), 0.0f);
  ASSERT_TRUE(Press(menu.Object(), "Vibration"));
  ASSERT_TRUE(Press(menu.Object(), "Music"));
  EXPECT_EQ(engine::AudioSystem::Of(Engine()).Volume(engine::AudioChannel::Music), 1.0f);
  // Each switch now holds the opposite of what it started with, so a value that was not saved
  // would show up after the restart.
  Restart();
  EXPECT_FALSE(SettingData::SoundEnable());
  EXPECT_FALSE(SettingData::VibrationEnable());
  EXPECT_TRUE(SettingData::MusicEnable());
}

TEST_F(EventAndSettingsTest, ClosingWhileThePanelDropsSlidesItUpFromWhereItIs) {
  SettingMenu& menu = Scene().Create(MakeSettingMenuTemplate(kit), &*Ui().canvas.Object().Child(0));
  // Long enough for the panel to have left its starting height but not to have reached its place;
  // the two bounds below confirm that it is between them.
  RunRealSeconds(0.1);
  engine::SceneObject& group = *menu.toggleGroup;
  const float designed = menu.DesignedPosition().y;
  const float midway = group.GetTransform().LocalPosition().y;
  EXPECT_GT(midway, designed);
  EXPECT_LT(midway, designed + SettingMenu::DROP_HEIGHT);
  // The reference `menu` dangles once the menu is destroyed, so the final check goes through this
  // handle, which turns false when its object is gone.
  const engine::Ref<SettingMenu> alive(menu);
  ASSERT_TRUE(Press(menu.Object(), "Close"));
  const float closedAt = group.GetTransform().LocalPosition().y;
  EXPECT_GT(closedAt, designed + 1.0f) << "the drop stopped short of its place";
  // A slide that began from a fixed height instead of the present one could put the panel lower
  // after this single frame; it must already be above the point where it was closed.
  RunFrames(1);
  EXPECT_GT(group.GetTransform().LocalPosition().y, closedAt) << "and rises from there, with no jump";
  RunRealSeconds(0.5);
  EXPECT_FALSE(alive) << "the menu is gone once it is out of sight";
}

TEST_F(EventAndSettingsTest, NamesAreTrimmedCollapsedAndCut) {
  auto times = [](const std::string& letter, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += letter;
    return text;
  };
  const std::string e = "\xC3\xA9";  // two bytes, one letter
  struct Case {
    std::string typed;
    std::optional<std::string> stored;
  };
  // A name needs at least 3 letters and keeps at most 18, counted after the blanks are trimmed and
  // inner runs, tabs included, become one space. Letters are counted, not bytes: two of the
  // accented letter take 4 bytes and are still refused, and twenty are cut to eighteen, which is
  // 36 bytes, without splitting one.
  for (const Case& c : {Case{"ab", std::nullopt}, Case{"  ab   ", std::nullopt}, Case{"abc", "abc"},
                        Case{"  John   Smith  ", "John Smith"}, Case{"a\t \tb", "a b"},
                        Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQR"}, Case{times(e, 2), std::nullopt},
                        Case{times(e, 20), times(e, 18)}})
    EXPECT_EQ(ChangeNamePopup::CleanName(c.typed), c.stored) << c.typed;
}

TEST_F(EventAndSettingsTest, TheDeveloperNameTypedInIsKeptForTheNextStart) {
  const std::string developer = Quilnar::HoTroAnGian::TEN_AN_GIAN();
  ChangeNamePopup& popup = Open(MakeChangeNamePopupTemplate(kit));
  EXPECT_EQ(popup.nameInput->Value(), Profile().name);
  popup.nameInput->SetValue("ab");
  ASSERT_TRUE(Press(popup.Object(), "Confirm"));
  EXPECT_TRUE(popup.IsOpen()) << "a name too short changes nothing";
  EXPECT_EQ(nameRefreshed, 0);
  // The added blanks show that the trimmed form is what gets stored, since the check after the
  // restart compares with the bare name.
  popup.nameInput->SetValue("  " + developer + " ");
  ASSERT_TRUE(Press(popup.Object(), "Confirm"));
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(nameRefreshed, 1);
  Restart();
  EXPECT_EQ(UserData::Cache().name, developer);
  // Has to follow the restart: the name is passed as read back from the store, the way a launch
  // would find it.
  EXPECT_TRUE(Quilnar::HoTroAnGian::ApplyAtStartUp(UserData::Cache().name));
}

}  // namespace
