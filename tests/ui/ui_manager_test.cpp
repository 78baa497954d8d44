#include "ui/framework/ui_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "profile/setting_data.hpp"
#include "profile/user_data.hpp"
#include "sdk/ads_sdk.hpp"
#include "sdk/analytics_sdk.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/json_lines.hpp"
#include "tests/ui/ui_fixture.hpp"
#include "tests/ui/test_ads.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/framework/earn_coin_fx.hpp"

#include "profile/accessibility_settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using engine::LogCapture;

// Adds access to the toast and to the ads and analytics records; a test that needs ads calls
// StartAds before it asks for a reward.
class UIManagerTest : public test::UiFixture {
 protected:
  engine::Text& Toast() { return *Ui().ui.toastText; }

  /// The analytics and ads managers with quick test ads (a video is ready 0.2 s after the
  /// start and pays after 1 s); `fill` 0 means no video ever loads.
  AdsManager& StartAds(double fill) {
    Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
    AdsManager& manager = test::AddTestAds(Engine(), fill);
    // Well past the 0.2 s that starting and loading take together, so with a fill of 1 a video is
    // ready on return.
    RunRealSeconds(0.5);
    return manager;
  }

  // Returns the parameters of each event with this name in the order of the file, so an index in a
  // test is the order of logging.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : test::ReadJsonLines(sdk::AnalyticsSdk::Of(Engine()).EventsFile()))
      if (line["event"] == name) found.push_back(line["parameters"]);
    return found;
  }
  std::size_t RewardedShows() {
    std::size_t n = 0;
    for (const auto& line : test::ReadJsonLines(sdk::AdsSdk::Of(Engine()).TracePath()))
      n += line["event"] == "show" && line.value("format", "") == sdk::AdFormatName(sdk::AdFormat::Rewarded);
    return n;
  }
};

TEST_F(UIManagerTest, ASecondToastReplacesTheFirstAtOnceAndPlaysItsFullTime) {
  LogCapture log;
  Ui().ui.ShowToastText("first");
  RunRealSeconds(0.5);
  Ui().ui.ShowToastText("second");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=#e807dd>ToastText: </color>second"));
  EXPECT_EQ(Toast().GetText(), "second");
  EXPECT_EQ(Toast().Opacity(), 0.0f) << "the first toast is gone at once";

  // By now the toast is fully opaque but still on its way up, so its height lies strictly between
  // start and end.
  RunRealSeconds(0.35);
  EXPECT_FLOAT_EQ(Toast().Opacity(), 1.0f);
  const float risen = Toast().GetTransform().LocalPosition().y;
  EXPECT_GT(risen, UIManager::TOAST_START_Y);
  EXPECT_LT(risen, UIManager::TOAST_END_Y);

  RunRealSeconds(0.8);  // 1.15 s into the second toast: the first one's end has long passed
  EXPECT_TRUE(Toast().Object().IsOn());
  // Now 1.25 s into the second toast: it was still on at 1.15 s, so its end falls between the two.
  RunRealSeconds(0.1);
  EXPECT_FALSE(Toast().Object().IsOn());
  EXPECT_FLOAT_EQ(Toast().GetTransform().LocalPosition().y, UIManager::TOAST_END_Y);
}

TEST_F(UIManagerTest, ASkipTicketPaysAtOnceWithoutAVideo) {
  AdsManager& ads = StartAds(1.0);
  // A video is ready too, so the test proves that the ticket is taken first and not merely as a
  // fallback.
  ASSERT_TRUE(ads.IsRewardedAdReady());
  UserData::Cache().skipTicket = 2;
  int refreshed = 0;
  Ui().ui.refreshVideoAdsIcons = [&] { ++refreshed; };

  int paid = 0;
  EXPECT_TRUE(Ui().ui.CheckAndShowReward([&] { ++paid; }, "LuckyWheel"));
  EXPECT_EQ(paid, 1) << "paid before the call returns";
  EXPECT_EQ(UserData::Cache().skipTicket, 1);
  EXPECT_EQ(refreshed, 1);
  // Longer than the 1 s a video takes, so a second, late payment would show up here.
  RunRealSeconds(1.5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(RewardedShows(), 0u);
  const auto used = Events("use_skip_ticket");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]["why"], "LuckyWheel");

  // The gate works on the live profile: a change not saved yet survives it.
  UserData::Cache().winStreak = 4;
  engine::LogCapture log;
  // The exception is logged and does not reach the caller: the call still returns true and the
  // ticket stays spent.
  EXPECT_TRUE(Ui().ui.CheckAndShowReward([] { throw std::runtime_error("reward broke"); }, "TrySkin"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "reward broke"));
  EXPECT_EQ(UserData::Cache().skipTicket, 0);
  EXPECT_EQ(UserData::Cache().winStreak, 4);
  EXPECT_EQ(refreshed, 2) << "a reward that throws still refreshes the icons";
  RunRealSeconds(0.5);
  EXPECT_EQ(Events("use_skip_ticket").size(), 2u);

  Restart();  // the spent tickets were saved
  EXPECT_EQ(UserData::Cache().skipTicket, 0);
}

TEST_F(UIManagerTest, WithoutATicketAVideoPaysWhenItGrantsItsReward) {
  StartAds(1.0);
  int paid = 0;
  EXPECT_TRUE(Ui().ui.CheckAndShowReward([&] { ++paid; }, "NewCube", {{"level", 7}}));
  // The video has been shown by now but pays only after its 1 s has been watched.
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(RewardedShows(), 1u);
  RunRealSeconds(1.5);
  EXPECT_EQ(paid, 1);
  const auto completed = Events("ads_completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["why"], "NewCube");
  // The extra parameters given to the gate come back in the event next to the reason.
  EXPECT_EQ(completed[0]["level"], 7);
  EXPECT_TRUE(Events("use_skip_ticket").empty());
  EXPECT_FALSE(Toast().Object().IsOn());
}

TEST_F(UIManagerTest, WithNeitherTicketNorVideoTheToastSaysSoAndNothingIsPaid) {
  StartAds(0.0);
  bool paid = false;
  EXPECT_FALSE(Ui().ui.CheckAndShowReward([&] { paid = true; }, "ClaimDailyReward"));
  EXPECT_TRUE(Toast().Object().IsOn());
  EXPECT_EQ(Toast().GetText(), "REWARD VIDEO NOT AVAILABLE");
  // Leaves time for a load and a full video, so a reward that came late would be noticed.
  RunRealSeconds(2.0);
  EXPECT_FALSE(paid);
  EXPECT_EQ(UserData::Cache().skipTicket, 0);
  EXPECT_TRUE(Events("use_skip_ticket").empty());
  EXPECT_TRUE(Events("ads_completed").empty());
}

TEST_F(UIManagerTest, CoinGrantsFlyCoinsToTheCounterWhichCountsUpWithAPulse) {
  // The coins are added before the first Ui() call builds the counter, so it starts at 1000 with
  // nothing to animate.
  UserData::Cache().AddCoin(1000, "Cheat");
  CoinDisplay& counter = Ui().coins;
  EXPECT_EQ(counter.coinText->GetText(), "1000");
  // Played counts from the last Clear, so the sounds checked below belong to the grants of this
  // test.
  Silent().Clear();

  Ui().ui.AddCoinWithFx(0, "EndGame");
  Ui().ui.AddCoinWithFx(-5, "EndGame");
  EXPECT_EQ(UserData::Cache().Coin(), 1000) << "grants of 0 or less do nothing";
  EXPECT_EQ(Played("rewardCoin"), 0u);

  Ui().ui.AddCoinWithFx(250, "EndGame");
  // The profile has the full amount at once; only the counter on screen lags behind.
  EXPECT_EQ(UserData::Cache().Coin(), 1250);
  EXPECT_EQ(Played("rewardCoin"), 1u);
  const EarnCoinFx& fx = *Ui().ui.earnCoinFx;
  ASSERT_EQ(fx.coinImages.size(), static_cast<std::size_t>(FLYING_COIN_COUNT));
  EXPECT_TRUE(fx.coinImages[0]->Object().IsOn());

  // The checks follow one grant: at 0.25 s the counter still waits, at 0.45 s it pulses, at 0.7 s
  // the coins have landed and at 1.1 s the count is done.
  RunRealSeconds(0.25);
  EXPECT_EQ(counter.coinText->GetText(), "1000") << "a growing total waits 0.3 s";
  RunRealSeconds(0.2);
  EXPECT_GT(counter.main->GetTransform().LocalScale().x, 1.0f) << "and pulses";
  RunRealSeconds(0.25);
  for (const auto& coin : fx.coinImages) EXPECT_FALSE(coin->Object().IsOn()) << "every coin landed";
  RunRealSeconds(0.4);
  EXPECT_EQ(counter.coinText->GetText(), "1250");
  EXPECT_FLOAT_EQ(counter.main->GetTransform().LocalScale().x, 1.0f);

  // The caller's own profile gets the coins and saves it; the live one is left to it.
  UserData mine = UserData::Cache();
  Ui().ui.AddCoinWithFx(50, "DailyReward", &mine);
  EXPECT_EQ(mine.Coin(), 1300);
  // Loads the profile from storage again. It reads 1250, so the 50 coins given to the copy were
  // neither added to the live profile nor saved.
  Restart();
  EXPECT_EQ(UserData::Cache().Coin(), 1250);
}

TEST_F(UIManagerTest, ReducedMotionLandsTheFlyingCoinsSoonerWhileTheCounterKeepsItsPace) {
  // Set before the grant so that the coins fly with reduced motion from their first frame.
  AccessibilitySettings::SetReducedMotion(true);
  UserData::Cache().AddCoin(1000, "Cheat");
  ASSERT_EQ(Ui().coins.coinText->GetText(), "1000");
  Ui().ui.AddCoinWithFx(250, "EndGame");
  const EarnCoinFx& fx = *Ui().ui.earnCoinFx;
  EXPECT_TRUE(fx.coinImages[0]->Object().IsOn());
  // Chosen just under the counter's 0.3 s delay, so one moment shows the coins landed and the
  // count not yet begun.
  RunRealSeconds(0.28);
  for (const auto& coin : fx.coinImages) EXPECT_FALSE(coin->Object().IsOn()) << "landed within two short legs";
  EXPECT_EQ(Ui().coins.coinText->GetText(), "1000") << "the counter still waits its 0.3 s";
  RunRealSeconds(0.6);
  EXPECT_EQ(Ui().coins.coinText->GetText(), "1250");
}

TEST_F(UIManagerTest, SpentCoinsCountDownAtOnceWithoutAPulse) {
  UserData::Cache().AddCoin(20000, "Cheat");
  CoinDisplay& counter = Ui().coins;
  EXPECT_EQ(counter.coinText->GetText(), "20K");
  UserData::Cache().AddCoin(-15000, "BuySkin");
  // DisplayNumber already gives the new total while the text is still counting towards it.
  EXPECT_EQ(counter.DisplayNumber(), 5000);

  float widest = 0.0f;
  std::vector<std::string> shown;
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    // Keeps the largest scale of all frames, so even a pulse lasting one frame would be caught.
    widest = std::max(widest, counter.main->GetTransform().LocalScale().x);
    shown.push_back(counter.coinText->GetText());
  }
  EXPECT_NE(shown.front(), "20K") << "no delay before counting down";
  EXPECT_EQ(shown.back(), "5000");
  // shown[i] is read after i + 1 frames, so the count ends after frame 28 and no later than frame
  // 31.
  EXPECT_EQ(shown[30], "5000") << "done in 0.5 s";
  EXPECT_NE(shown[27], "5000");
  EXPECT_FLOAT_EQ(widest, 1.0f);

  // A spend in the middle of a growing count's pulse leaves the counter at its own size.
  UserData::Cache().AddCoin(3000, "Cheat");
  // Past the 0.3 s delay and into the pulse; the ASSERT makes sure the spend below really
  // interrupts one.
  RunRealSeconds(0.45);
  ASSERT_GT(counter.main->GetTransform().LocalScale().x, 1.0f);
  UserData::Cache().AddCoin(-3000, "BuySkin");
  RunRealSeconds(0.6);
  EXPECT_FLOAT_EQ(counter.main->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(counter.coinText->GetText(), "5000");

  // Hidden mid-count, the counter shows the total when it comes back.
  UserData::Cache().AddCoin(-1000, "BuySkin");
  // Three frames are far too few for the 0.5 s count from 5000 to 4000, so Hide cuts it off
  // midway.
  RunFrames(3);
  CoinDisplay::Hide();
  CoinDisplay::Show();
  EXPECT_EQ(counter.coinText->GetText(), "4000");
}

TEST_F(UIManagerTest, VibratesOnlyWhenTheSettingIsOn) {
  LogCapture log;
  UIManager::Vibrate();
  EXPECT_TRUE(log.Contains("vibrate"));
  // Without this the line from the first call would still be in the log and the second check would
  // fail.
  log.Clear();
  SettingData::SetVibrationEnable(false);
  UIManager::Vibrate();
  EXPECT_FALSE(log.Contains("vibrate"));
}

}  // namespace
