/*
 * Runs the ads manager with a test ads package and checks when it loads, shows and pays. Each test
 * sets the package's behaviour, builds the managers with StartManagers() and moves real time
 * forward by frames. What happened is then read from the package's trace file, the analytics
 * events file, the settings store and the log. The timing rules depend on the seconds since
 * launch, the player's level and the moment the last ad closed, so requests are placed just before
 * and just after each limit.
 */
#include "services/ads_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "sdk/analytics_sdk.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/json_lines.hpp"

namespace {

using sdk::AdFormat;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) { return test::ReadJsonLines(file); }

// Fixture holding the player's state and the helpers for time and traces. StartManagers() sets the
// three ad durations itself, so a test that wants others must set them after calling it.
class AdsManagerTest : public test::EngineFixture {
 protected:
  sdk::AdsSdk& Ads() { return sdk::AdsSdk::Of(Engine()); }
  std::string Unit(std::string_view setting) { return Engine().GetBuildSettings().String(setting); }

  /// The scene's two managers, as the game builds them, with quick test ads: the package
  /// starts in 0.1 s, loads in 0.1 s and its ads last 1 s. `remote` is the remote
  /// configuration server's content, if any.
  AdsManager& StartManagers(std::optional<nlohmann::json> remote = std::nullopt) {
    if (remote) std::ofstream(DataFolder() / "remote_config.json") << remote->dump();
    Ads().SetInitSeconds(0.1);
    Ads().SetLoadSeconds(0.1);
    Ads().SetWatchSeconds(1.0);
    Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
    AdsManager& ads = Scene().CreateObject("AdsManager").Add<AdsManager>();
    // The hooks read and write the fixture's own fields, so a test can set the level and count
    // watched videos without a real profile.
    ads.SetProfileHooks({[this] { return level; }, [this] { ++watchedVideos; }});
    RunFrames(1);
    return ads;
  }

  /// A new launch on the same data folder, with the traces of the earlier one cleared.
  void FreshLaunch() {
    // The traces are removed after the restart, so the lines a test counts belong to the new
    // launch alone.
    Restart();
    std::filesystem::remove(Ads().TracePath());
    std::filesystem::remove(sdk::AnalyticsSdk::Of(Engine()).EventsFile());
  }

  // Runs whole frames up to a time counted from launch, and returns at once if that time has
  // passed. The small slack absorbs rounding: sixty steps of 1/60 s may add up to a hair less than
  // 1, which would otherwise cost an extra frame.
  void RunUntilRealTime(double seconds) {
    while (Clock().RealTime() < seconds - 1e-9) RunFrames(1);
  }
  void RunRealSeconds(double seconds) { RunUntilRealTime(Clock().RealTime() + seconds); }

  /// Shows a rewarded video and lets it play to its end and the reward's frames after it.
  void WatchRewarded(
      AdsManager& ads, std::function<void()> onComplete = [] {}) {
    // On failure this leaves only the helper, and the calling test goes on.
    ASSERT_TRUE(ads.ShowRewardedAd(std::move(onComplete), "ClaimDailyReward"));
    // The ad lasts 1 s; the other 0.2 s leaves room for the reward and the 0.1 s load of the next
    // video.
    RunRealSeconds(1.2);
  }

  /// The parameters of every analytics event `name` sent so far.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : ReadLines(sdk::AnalyticsSdk::Of(Engine()).EventsFile()))
      if (line["event"] == name) found.push_back(line["parameters"]);
    return found;
  }
  /// Real times at which the package was asked to `event` an ad of `format`.
  std::vector<double> TraceTimes(AdFormat format, const std::string& event) {
    std::vector<double> times;
    // Not every trace line needs to have a format, so it is read with an empty default instead of
    // being required.
    for (const auto& line : ReadLines(Ads().TracePath()))
      if (line["event"] == event && line.value("format", "") == sdk::AdFormatName(format))
        times.push_back(line["realTime"]);
    return times;
  }

  // The level the hook reports. It is read at each call, so a change takes effect without
  // restarting the managers.
  int level = 0;
  int watchedVideos = 0;
};

// The loads are staggered: measured from the first rewarded load, the interstitial follows after
// 0.5 s and the banner after 1 s. Two frames of tolerance allow for steps that fall on frame
// borders.
TEST_F(AdsManagerTest, StartUpLoadsEveryFormatAndShowsTheBannerAtTheBottom) {
  AdsManager& ads = StartManagers();
  // Long enough for the banner, the last to start.
  RunRealSeconds(1.5);
  const auto start = TraceTimes(AdFormat::Rewarded, "load");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(TraceTimes(AdFormat::AppOpen, "load").size(), 1u);
  ASSERT_EQ(TraceTimes(AdFormat::Interstitial, "load").size(), 1u);
  EXPECT_NEAR(TraceTimes(AdFormat::Interstitial, "load")[0] - start[0], 0.5, 2.0 / 60);
  EXPECT_NEAR(TraceTimes(AdFormat::Banner, "bannerCreated").at(0) - start[0], 1.0, 2.0 / 60);
  EXPECT_TRUE(ads.IsRewardedAdReady());
  EXPECT_TRUE(ads.IsAppOpenAdAvailable());
  EXPECT_FALSE(Ads().VerboseLogging());

  const auto banner = Ads().Banner(Unit(AdsManager::BANNER_UNIT_SETTING));
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->position, sdk::BannerPosition::BottomCenter);
  EXPECT_EQ(banner->backgroundColor, "#FFFFFF");
  EXPECT_TRUE(banner->visible) << "the banner shows from the first launch";
}

// The settings hold the account key but no ad units. The manager must name the missing setting and
// leave the package unstarted, and a request for a video is then refused instead of waiting.
TEST_F(AdsManagerTest, MissingAccountSettingIsNamedAndNothingStarts) {
  test::TempFolder assets;
  std::ofstream(assets.Path() / "build_settings.json") << R"({"sdk": {"ads": {"sdkKey": "x"}}})";
  definition.assetFolder = assets.Path();
  // The engine is started again so that it runs with the changed asset folder.
  Restart();
  engine::LogCapture log;
  AdsManager& ads = StartManagers();
  RunRealSeconds(1.0);
  EXPECT_TRUE(log.Contains("sdk.ads.rewardedAdUnitId"));
  EXPECT_FALSE(Ads().IsInitialized());
  EXPECT_FALSE(ads.ShowRewardedAd([] {}, "LuckyWheel"));
}

TEST_F(AdsManagerTest, FailedLoadsRetryWithADoublingWaitCappedAt32Seconds) {
  // Set before the managers start, so that the very first loads fail too.
  Ads().SetFillRate(0.0);
  engine::LogCapture log;
  AdsManager& ads = StartManagers();
  // The six waits add up to 94 s and each failed load takes 0.1 s, so the seventh load falls at
  // about 95 s, within the 100 s run.
  RunUntilRealTime(100.0);

  // Doubles from 2 s with each failure and stays at 32 s; the second 32 proves the cap.
  const std::vector<double> waits = {2, 4, 8, 16, 32, 32};
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(std::string(sdk::AdFormatName(format)));
    const auto loads = TraceTimes(format, "load");
    // Six waits lie between seven loads, so fewer entries would make the loop read past the end.
    ASSERT_GE(loads.size(), waits.size() + 1);
    for (std::size_t i = 0; i < waits.size(); ++i)
      EXPECT_NEAR(loads[i + 1] - loads[i], 0.1 + waits[i], 2.0 / 60) << "wait " << i + 1;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Load Interstitial failed: NoFill\nRetrying in 2s..."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Load RewardedAd failed: NoFill\nRetrying in 32s..."));
  EXPECT_GE(ads.InterstitialRetryAttempt(), 6);

  // A load that succeeds starts the count over.
  Ads().SetFillRate(1.0);
  // The longest wait is 32 s, so 33 s include a retry wherever in its wait each format stands.
  RunRealSeconds(33.0);
  EXPECT_EQ(ads.InterstitialRetryAttempt(), 0);
  EXPECT_EQ(ads.RewardedRetryAttempt(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Interstitial loaded test"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded ad loaded"));
  log.Clear();
  // The loaded video is still in hand, so it can be shown, and only the load that follows it
  // fails.
  Ads().SetFillRate(0.0);
  WatchRewarded(ads);  // its reload fails
  // The count is 1 and the wait 2 s again, so the earlier run of failures has been forgotten.
  EXPECT_EQ(ads.RewardedRetryAttempt(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Load RewardedAd failed: NoFill\nRetrying in 2s..."));
}

// Which ad is played before the request under test, to start the delay.
enum class Before { Nothing, Interstitial, Rewarded };

// One request for an interstitial and whether it must be shown. The fill rate comes last with a
// default, so only the case without a loaded ad has to give it.
struct InterstitialCase {
  const char* name;
  int level;
  nlohmann::json remote;  // null: no remote values
  Before before;
  double requestAt;  // seconds of real time since launch
  bool shown;
  double fillRate = 1.0;
};

// GoogleTest finds this by argument type and prints the case's name in its reports.
void PrintTo(const InterstitialCase& c, std::ostream* out) { *out << c.name; }

class AdsInterstitialRules : public AdsManagerTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(AdsInterstitialRules, ShowsOnlyWhenLevelTimeAndDelayAllow) {
  const InterstitialCase& c = GetParam();
  level = c.level;
  Ads().SetFillRate(c.fillRate);
  // A null JSON value has to become an empty optional; otherwise the text "null" would be written
  // as the server's answer.
  AdsManager& ads = StartManagers(c.remote.is_null() ? std::nullopt : std::optional<nlohmann::json>(c.remote));
  if (c.before != Before::Nothing) {
    // At 41 s a level 5 player is past the 40 s limit, so the first interstitial is allowed.
    RunUntilRealTime(41.0);
    if (c.before == Before::Interstitial) {
      ads.ShowInterstitial("EndGame");
      ASSERT_TRUE(Ads().IsShowing(AdFormat::Interstitial));
    } else {
      ASSERT_TRUE(ads.ShowRewardedAd([] {}, "FreeCoinPack"));
    }
    // With the close at about 42 s and a delay of 20 s, a request at 52 s comes too early and one
    // at 62.5 s is in time.
    RunRealSeconds(1.2);  // closed at about 42 s
  }
  RunUntilRealTime(c.requestAt);
  ads.ShowInterstitial("NewCube");
  EXPECT_EQ(Ads().IsShowing(AdFormat::Interstitial), c.shown);

  // The closing event is sent when the ad ends, so a shown ad must be given time to finish.
  RunRealSeconds(1.2);
  const auto closed = Events("inter_closed");
  if (c.shown) {
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back(), (nlohmann::json{{"level", std::to_string(c.level)}, {"why", "NewCube"}}));
  } else {
    // A refused request sends no closing event; the one allowed here comes from the earlier
    // interstitial.
    EXPECT_EQ(closed.size(), c.before == Before::Interstitial ? 1u : 0u);
  }
}

// With built-in values a level 1 player waits 60 s, and a level 2 player 20 + 20 = 40 s. A remote
// delay of 50 s moves the latter to 20 + 50 = 70 s, hence the requests at 69.5 and 70.5. After
// another ad, whether interstitial or rewarded, the delay counts from its close.
INSTANTIATE_TEST_SUITE_P(
    AdsManager, AdsInterstitialRules,
    ::testing::Values(
        InterstitialCase{"NewPlayerInTheFirstMinute", 1, nullptr, Before::Nothing, 59.5, false},
        InterstitialCase{"NewPlayerAfterAMinute", 1, nullptr, Before::Nothing, 60.5, true},
        InterstitialCase{"RegularPlayerBeforeTwiceTheDelay", 2, nullptr, Before::Nothing, 39.5, false},
        InterstitialCase{"RegularPlayerAfterTwiceTheDelay", 2, nullptr, Before::Nothing, 40.5, true},
        InterstitialCase{"TenSecondsAfterAnInterstitial", 5, nullptr, Before::Interstitial, 52.0, false},
        InterstitialCase{"DelayAfterAnInterstitial", 5, nullptr, Before::Interstitial, 62.5, true},
        InterstitialCase{"TenSecondsAfterARewardedVideo", 5, nullptr, Before::Rewarded, 52.0, false},
        InterstitialCase{"DelayAfterARewardedVideo", 5, nullptr, Before::Rewarded, 62.5, true},
        InterstitialCase{"NothingLoaded", 5, nullptr, Before::Nothing, 45.0, false, 0.0},
        InterstitialCase{"RemoteLevelAboveThePlayer", 5, {{"start_inter_on_level", 6}}, Before::Nothing, 45.0, false},
        InterstitialCase{"RemoteShorterFirstMinute", 0, {{"start_inter_time", 30}}, Before::Nothing, 45.0, true},
        // The start counts from the built-in 20 s (the remote values are not active yet then).
        InterstitialCase{"RemoteLongerDelayEarly", 5, {{"inter_delay", 50}}, Before::Nothing, 69.5, false},
        InterstitialCase{"RemoteLongerDelayLate", 5, {{"inter_delay", 50}}, Before::Nothing, 70.5, true}),
    [](const ::testing::TestParamInfo<InterstitialCase>& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, TheInterstitialDelayCountsFromTheAdsClose) {
  level = 5;
  AdsManager& ads = StartManagers();
  // A long ad sets its start and its close far enough apart to tell which of them the delay counts
  // from.
  Ads().SetWatchSeconds(10.0);
  RunUntilRealTime(41.0);
  ads.ShowInterstitial("EndGame");
  ASSERT_TRUE(Ads().IsShowing(AdFormat::Interstitial));
  RunRealSeconds(10.5);  // closed at about 51 s
  ASSERT_FALSE(Ads().IsShowing(AdFormat::Interstitial));
  EXPECT_NEAR(ads.LastTimeShowInterstitial(), 51.0, 0.1);

  RunUntilRealTime(65.0);  // 24 s after it was shown, 14 s after it closed
  ads.ShowInterstitial("NewCube");
  EXPECT_FALSE(Ads().IsShowing(AdFormat::Interstitial));
  // 20.5 s after the close at 51 s, so the same request is now accepted.
  RunUntilRealTime(71.5);
  ads.ShowInterstitial("NewCube");
  EXPECT_TRUE(Ads().IsShowing(AdFormat::Interstitial));
}

// A request that cannot be met must leave both the delay and the mark for a return from an ad
// untouched.
TEST_F(AdsManagerTest, AskingForAnInterstitialWhenNoneIsLoadedChangesNothing) {
  level = 5;
  Ads().SetFillRate(0.0);
  AdsManager& ads = StartManagers();
  // Past the 40 s limit, so the missing ad is the only reason left to refuse.
  RunUntilRealTime(45.0);
  const float before = ads.LastTimeShowInterstitial();
  ads.ShowInterstitial("EndGame");
  EXPECT_FALSE(Ads().IsShowing(AdFormat::Interstitial));
  EXPECT_EQ(ads.LastTimeShowInterstitial(), before) << "the delay clock was restarted";
  EXPECT_FALSE(ads.ResumeFromAds()) << "the next return would not show an app-open ad";

  // Once one has loaded it shows at once: no delay was started by the refused request.
  Ads().SetFillRate(1.0);
  // Covers the longest retry wait of 32 s, so an interstitial is loaded by the end.
  RunRealSeconds(33.0);
  ads.ShowInterstitial("EndGame");
  EXPECT_TRUE(Ads().IsShowing(AdFormat::Interstitial));
}

// How a rewarded video goes and what must follow. The answer is what ShowRewardedAd() returns: it
// tells that a video was started, not that it was watched, so a failed display still answers true.
struct RewardedCase {
  const char* name;
  double fillRate;
  bool failDisplay;
  bool closeEarly;
  bool answer;
  int rewards;
};

TEST_F(AdsManagerTest, RewardedVideoPaysItsRewardOnceAndOnlyWhenWatched) {
  const RewardedCase cases[] = {
      {"watched to its end", 1.0, false, false, true, 1},
      {"fails to play", 1.0, true, false, true, 0},
      {"closed before its reward", 1.0, false, true, true, 0},
      {"none loaded", 0.0, false, false, false, 0},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own launch, so events and loaded ads of the case before cannot be
    // counted here.
    FreshLaunch();
    level = 3;
    watchedVideos = 0;
    Ads().SetFillRate(c.fillRate);
    Ads().SetFailDisplay(c.failDisplay);
    Ads().SetCloseBeforeReward(c.closeEarly);
    AdsManager& ads = StartManagers();
    // Gives the package its 0.1 s to start and the video its 0.1 s to load before it is asked for.
    RunRealSeconds(0.5);

    int rewards = 0;
    // The extra parameter must turn up in the completion event beside the level and the reason.
    EXPECT_EQ(ads.ShowRewardedAd([&] { ++rewards; }, "EndGameXCoin", {{"end_game_coin", 150}}), c.answer);
    EXPECT_EQ(ads.RewardPending(), c.answer);
    // The mark is set as soon as a video is accepted, before it has played.
    EXPECT_EQ(ads.ResumeFromAds(), c.answer);
    // The video takes 1 s, and the rest lets the next one load for the check at the end.
    RunRealSeconds(1.5);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(watchedVideos, c.rewards);
    const auto completed = Events("ads_completed");
    // The expected number of events is 0 or 1, and stopping on a mismatch protects the access to
    // the first event below.
    ASSERT_EQ(completed.size(), static_cast<std::size_t>(c.rewards));
    if (c.rewards) {
      EXPECT_EQ(completed[0], (nlohmann::json{{"level", "3"}, {"why", "EndGameXCoin"}, {"end_game_coin", 150}}));
      EXPECT_FALSE(ads.RewardPending());
      // The video closed about 1 s after the request and 1.5 s have passed, so the delay must have
      // started about 0.5 s ago.
      EXPECT_NEAR(ads.LastTimeShowInterstitial(), Clock().RealTime() - 0.5, 0.1) << "the delay starts over";
    }
    if (!c.answer) {
      EXPECT_FALSE(ads.RewardPending()) << "nothing stays pending";
    }
    // This holds for a failed display and an early close too: each uses up the video and must lead
    // to a new load.
    if (c.fillRate > 0) {
      EXPECT_TRUE(ads.IsRewardedAdReady()) << "the next video was loaded";
    }
  }
}

// The first reward asks for another video while it is still being handled. If the manager cleared
// its pending reward after running the callback, it would wipe out the second one, and second
// would stay 0.
TEST_F(AdsManagerTest, ARewardThatAsksForTheNextVideoKeepsThatVideosReward) {
  AdsManager& ads = StartManagers();
  // Set after StartManagers(), which sets 0.1 s itself.
  Ads().SetLoadSeconds(0.0);  // the next video is ready when the first reward runs
  RunRealSeconds(0.5);
  int first = 0;
  int second = 0;
  bool chained = false;
  WatchRewarded(ads, [&] {
    ++first;
    chained = ads.ShowRewardedAd([&] { ++second; }, "UseSkillHammer");
  });
  ASSERT_TRUE(chained);
  // The second video began when the first ended, so it needs its own full second to finish.
  RunRealSeconds(1.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  const auto completed = Events("ads_completed");
  ASSERT_EQ(completed.size(), 2u);
  // Each event must carry the reason of its own video, so the second request must not overwrite
  // the first one's.
  EXPECT_EQ(completed[0]["why"], "ClaimDailyReward");
  EXPECT_EQ(completed[1]["why"], "UseSkillHammer");
}

TEST_F(AdsManagerTest, RevenueTotalsAccumulateAndSurviveARestart) {
  level = 0;
  float expected = 0.0f;
  // Adds up the rewarded payments independently of the manager, in float as the store is read, so
  // the stored total has something to be compared with.
  const auto track = [&] {
    return Ads().Callbacks(AdFormat::Rewarded).RevenuePaid.Subscribe([&](const sdk::AdInfo& ad) {
      expected += static_cast<float>(ad.revenue);
    });
  };
  {
    // Subscribed before the managers start, so no payment is missed, and released at the end of
    // this block, ahead of the restart.
    auto subscription = track();
    AdsManager& ads = StartManagers();
    RunRealSeconds(1.5);
    WatchRewarded(ads);
    WatchRewarded(ads);
  }
  engine::SettingsStore& store = Engine().GetSettings();
  EXPECT_GT(expected, 0.0f);
  EXPECT_FLOAT_EQ(store.ReadFloat("vlr"), expected);
  // The user property has to carry the stored total in formatted form, not the amount of the last
  // payment.
  EXPECT_EQ(sdk::AnalyticsSdk::Of(Engine()).UserProperty("vlr"), AnalyticsManager::FormatAmount(store.ReadFloat("vlr")));
  EXPECT_GT(store.ReadFloat("vlb"), 0.0f) << "the visible banner paid";
  const float banner = store.ReadFloat("vlb");

  Restart();
  // Read before any manager exists in the new run, so the value can come only from storage.
  EXPECT_FLOAT_EQ(Engine().GetSettings().ReadFloat("vlr"), expected);
  EXPECT_FLOAT_EQ(Engine().GetSettings().ReadFloat("vlb"), banner);
  // The sum goes on from the first run's amount, so the check below fails if the manager starts
  // again from zero.
  auto subscription = track();
  AdsManager& ads = StartManagers();
  RunRealSeconds(1.5);
  WatchRewarded(ads);
  EXPECT_FLOAT_EQ(Engine().GetSettings().ReadFloat("vlr"), expected);
  EXPECT_GT(Engine().GetSettings().ReadFloat("vlb"), banner);
  // This total has never grown, so payments for the other formats were not booked on it.
  EXPECT_EQ(Engine().GetSettings().ReadFloat("vli"), 0.0f);
}

// The player's level, the ad played just before the return, whether an app-open ad is in hand, and
// whether one must appear.
struct ResumeCase {
  const char* name;
  int level;
  Before before;
  bool appOpenLoaded;
  bool shown;
};

// Leaving and returning normally shows an app-open ad from level 1 on. A return that follows one
// of the game's own ads is skipped once, and that return uses up the mark.
TEST_F(AdsManagerTest, ComingBackShowsAnAppOpenAdOnlyAfterAMatchAndNotAfterOurOwnAds) {
  const ResumeCase cases[] = {
      {"never played", 0, Before::Nothing, true, false},
      {"played once", 1, Before::Nothing, true, true},
      {"back from a rewarded video", 1, Before::Rewarded, true, false},
      {"back from an interstitial", 5, Before::Interstitial, true, false},
      {"played, no ad loaded", 1, Before::Nothing, false, false},
  };
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLaunch();
    level = c.level;
    AdsManager& ads = StartManagers();
    // Late enough for the level 5 case to be allowed its interstitial.
    RunUntilRealTime(41.0);
    if (c.before == Before::Rewarded) WatchRewarded(ads);
    if (c.before == Before::Interstitial) {
      ads.ShowInterstitial("EndGame");
      ASSERT_TRUE(Ads().IsShowing(AdFormat::Interstitial));
      RunRealSeconds(1.2);
    }
    if (!c.appOpenLoaded) {
      // The fill rate drops before the loaded ad is used up, so nothing can take its place.
      Ads().SetFillRate(0.0);
      ads.ShowAppOpenAdIfAvailable();  // uses up the loaded ad; its reload fails
      RunRealSeconds(1.5);
      ASSERT_FALSE(ads.IsAppOpenAdAvailable());
    }
    // Counted just before the return, so that start-up loads and retries up to here are left out.
    const std::size_t loadsBefore = TraceTimes(AdFormat::AppOpen, "load").size();

    Engine().EnterBackground();
    Engine().EnterForeground();
    EXPECT_EQ(Ads().IsShowing(AdFormat::AppOpen), c.shown);
    // Whether or not the return was skipped, the mark must be cleared, or the next real return
    // would be skipped as well.
    EXPECT_FALSE(ads.ResumeFromAds());
    const std::size_t asked = TraceTimes(AdFormat::AppOpen, "load").size() - loadsBefore;
    // With an ad in hand no load is needed, and a player at level 0 does not cause one either.
    EXPECT_EQ(asked, c.level >= 1 && !c.appOpenLoaded ? 1u : 0u) << "an app-open ad is asked for when none is loaded";

    if (c.before != Before::Nothing) {
      Engine().EnterBackground();  // the next return is a real one
      Engine().EnterForeground();
      EXPECT_TRUE(Ads().IsShowing(AdFormat::AppOpen));
    }
    // Lets an ad still on the screen play out before the next case begins.
    RunRealSeconds(1.2);
  }
}

}  // namespace
