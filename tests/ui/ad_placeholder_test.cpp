/*
 * Drives the ad placeholder view together with the ads package on a headless engine. SetUp
 * shortens the package's waiting times, initializes it and creates the view; the tests then load
 * and show ads and watch how the view follows. Full-screen ads go through ShowAd and are followed
 * on the card, its countdown and its close button, while banners are followed on the strip. Times
 * are counted on the engine's real clock, and taps pass through the input queue and the
 * interface's hit test.
 */
#include "content/ad_templates.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "sdk/ads_sdk.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/ads/ad_placeholder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::AdFormat;

const std::string SDK_KEY(86, 'k');
const std::string UNIT = "0123456789abcdef";
const std::string BANNER_UNIT = "fedcba9876543210";
constexpr double WATCH = 5.0;

class AdPlaceholderTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The key and the durations are in place before Initialize. Initializing takes 0.1 s, so the
    // 0.2 s run below is enough for the assertion that ends SetUp.
    Ads().SetSdkKey(SDK_KEY);
    Ads().SetInitSeconds(0.1);
    Ads().SetLoadSeconds(0.2);
    Ads().SetWatchSeconds(WATCH);
    Ads().Initialize();
    view = &Scene().Create(MakeAdPlaceholderTemplate(std::make_shared<UiKit>()));
    view->bannerAdUnitId = BANNER_UNIT;
    RunRealSeconds(0.2);
    ASSERT_TRUE(Ads().IsInitialized());
  }

  sdk::AdsSdk& Ads() { return sdk::AdsSdk::Of(Engine()); }

  // Runs whole frames until the real clock reaches the target. The tiny slack keeps rounding in
  // the summed frame times from costing one extra frame.
  void RunRealSeconds(double seconds) {
    const double until = Clock().RealTime() + seconds;
    while (Clock().RealTime() < until - 1e-9) RunFrames(1);
  }

  // Loads an ad of `format` and shows it; returns once the package says it is on screen.
  void ShowAd(AdFormat format) {
    // Loading takes 0.2 s, so 0.3 s leaves a margin. A failed assertion here leaves ShowAd but not
    // the calling test, which is why callers check the card themselves.
    Ads().Load(format, UNIT);
    RunRealSeconds(0.3);
    ASSERT_TRUE(Ads().IsReady(format, UNIT));
    Ads().Show(format, UNIT, "Test");
    RunFrames(2);
  }

  bool CardOn() const { return view->card->IsOnInTree(); }
  std::string Seconds() const { return view->secondsText->GetText(); }
  bool CloseOn() const { return view->closeButton->Object().IsOnInTree(); }

  // The layout is updated first because the rectangle of an object that has just been switched on
  // or moved may not be worked out yet.
  glm::vec2 CentreOf(const engine::SceneObject& object) {
    engine::UiSystem::Of(Engine()).UpdateLayout();
    return object.Find<engine::UiRect>()->ScreenRect().Center();
  }

  AdPlaceholder* view = nullptr;
};

TEST_F(AdPlaceholderTest, EachFullScreenAdShowsACardCountingDownUntilThePackageHidesIt) {
  const struct {
    AdFormat format;
    const char* title;
    bool closable;
  } cases[] = {{AdFormat::Rewarded, "Rewarded video", false},
               {AdFormat::Interstitial, "Advertisement", true},
               {AdFormat::AppOpen, "App-open ad", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    int hidden = 0;
    // Both flags start at the value that would fail: a rewarded ad whose reward never arrives
    // leaves the first false, and an ad that never reports being hidden leaves the second true.
    bool cardAtReward = false;
    bool cardAtHidden = true;
    engine::Subscription onHidden = Ads().Callbacks(c.format).Hidden.Subscribe([&](const sdk::AdInfo&) {
      ++hidden;
      cardAtHidden = CardOn();
    });
    engine::Subscription onReward = Ads().Callbacks(c.format).RewardReceived.Subscribe(
        [&](const sdk::AdInfo&, const sdk::AdReward&) { cardAtReward = CardOn(); });
    EXPECT_FALSE(CardOn());
    ShowAd(c.format);
    ASSERT_TRUE(CardOn());
    EXPECT_EQ(view->titleText->GetText(), c.title);
    EXPECT_EQ(CloseOn(), c.closable);
    EXPECT_EQ(Seconds(), "5 s left");
    // The card takes the touches meant for the game under it.
    EXPECT_EQ(engine::UiSystem::Of(Engine()).TargetAt(CentreOf(*view->card)), view->card->Find<engine::Image>());
    // The show lasts 5 s. After 2 s the label reads 3, after 4.5 s the card must still be up, and
    // after 5.5 s the ad has ended and reported it once.
    RunRealSeconds(2.0);
    EXPECT_EQ(Seconds(), "3 s left");
    RunRealSeconds(2.5);
    EXPECT_TRUE(CardOn()) << "the card stays until the package hides the ad";
    EXPECT_EQ(hidden, 0);
    RunRealSeconds(1.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(CardOn());
    EXPECT_FALSE(cardAtHidden) << "the card closes as the package reports the ad hidden";
    EXPECT_EQ(cardAtReward, c.format == AdFormat::Rewarded) << "the reward comes while the card shows";
    EXPECT_FALSE(view->Showing().has_value());
  }
}

TEST_F(AdPlaceholderTest, TheCloseButtonEndsASkippableAdAtOnceAndItsLateEndIsDropped) {
  int hidden = 0;
  engine::Subscription onHidden =
      Ads().Callbacks(AdFormat::Interstitial).Hidden.Subscribe([&](const sdk::AdInfo&) { ++hidden; });
  ShowAd(AdFormat::Interstitial);
  RunRealSeconds(1.0);
  engine::InputSystem::Of(Engine()).Queue().Tap(CentreOf(view->closeButton->Object()));
  RunFrames(3);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(CardOn());
  // One second of the show had passed before the tap, so waiting 5 s more goes beyond its planned
  // end and would expose a second Hidden report.
  RunRealSeconds(WATCH);
  EXPECT_EQ(hidden, 1) << "the show's own end does not hide it a second time";
  EXPECT_FALSE(CardOn());

  // A rewarded video closed early pays nothing (and offers no close button to do it).
  int rewards = 0;
  engine::Subscription onReward = Ads().Callbacks(AdFormat::Rewarded).RewardReceived.Subscribe(
      [&](const sdk::AdInfo&, const sdk::AdReward&) { ++rewards; });
  ShowAd(AdFormat::Rewarded);
  // Called directly, since a rewarded ad has no close button to tap. The view must refuse, while
  // the package's own Close below succeeds; the wait after it passes the planned end to show that
  // no reward arrives late.
  view->CloseByPlayer();
  RunFrames(2);
  EXPECT_TRUE(CardOn()) << "the player cannot skip a rewarded video";
  EXPECT_TRUE(Ads().Close(AdFormat::Rewarded));
  RunRealSeconds(WATCH + 0.5);
  EXPECT_FALSE(CardOn());
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Ads().Close(AdFormat::Rewarded)) << "nothing left on screen to close";
}

TEST_F(AdPlaceholderTest, TheBannerStripShowsOnlyWhileAVisibleBannerHasAnAd) {
  engine::SceneObject& strip = *view->bannerStrip;
  Ads().CreateBanner(BANNER_UNIT, sdk::BannerPosition::BottomCenter);
  Ads().ShowBanner(BANNER_UNIT);
  RunFrames(1);
  EXPECT_FALSE(strip.IsOnInTree()) << "no ad has loaded on it yet";
  // Crosses the 0.2 s load time; the single frame before it was too short for an ad to arrive.
  RunRealSeconds(0.3);
  EXPECT_TRUE(strip.IsOnInTree());
  // The strip lets touches through to the game under it.
  EXPECT_EQ(engine::UiSystem::Of(Engine()).TargetAt(CentreOf(strip)), nullptr);
  Ads().HideBanner(BANNER_UNIT);
  RunFrames(1);
  EXPECT_FALSE(strip.IsOnInTree());
  // One frame is enough this time, because hiding the banner kept its loaded ad.
  Ads().ShowBanner(BANNER_UNIT);
  RunFrames(1);
  EXPECT_TRUE(strip.IsOnInTree());
  Ads().DestroyBanner(BANNER_UNIT);
  RunFrames(1);
  EXPECT_FALSE(strip.IsOnInTree());
}

}  // namespace
