/*
 * Takes the ad package through initialisation, loading, showing, failures, banners and repeatable
 * fill draws, advancing the engine frame by frame instead of sleeping. A Recorder subscribes to
 * one format and turns its callbacks into an ordered list, which tests compare as a whole so that
 * extra or misplaced answers fail too. Tests either call StartPackage or initialise with settings
 * of their own, then set the behaviour they need before calling Load or Show. Waits are chosen
 * just short of a configured delay and then just past it, so changing a delay means changing the
 * waits as well.
 */
#include "sdk/ads_sdk.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/json_lines.hpp"

namespace {

using sdk::AdErrorCode;
using sdk::AdFormat;
using sdk::AdInfo;
using sdk::AdsSdk;

// 4 + 82 = 86 characters. The length matters: the initialisation test drops one character and
// expects the key to be refused.
const std::string SDK_KEY = "Tk3_" + std::string(82, 'q');
const std::string UNIT = "00ff00ff00ff00ff";
const std::string OTHER_UNIT = "0123456789abcdef";

/// Everything the package answered for one format, with the real time of each answer.
struct Recorder {
  struct Answer {
    std::string what;
    double realTime;
    AdInfo info;
    // Name of the error code; stays empty for answers that are not failures.
    std::string error;
  };

  // The callbacks hold this recorder's address and a reference to the clock, so a recorder must
  // stay where it was built and must not outlive the clock.
  Recorder(AdsSdk& ads, engine::Clock& clock, AdFormat format) {
    auto& c = ads.Callbacks(format);
    const auto add = [this, &clock](std::string what, AdInfo info, std::string error = {}) {
      answers.push_back({std::move(what), clock.RealTime(), std::move(info), std::move(error)});
    };
    subscriptions.push_back(c.Loaded.Subscribe([add](const AdInfo& i) { add("loaded", i); }));
    // A failed load reports only the unit, not an AdInfo, so one is filled in here and tests can
    // read info.adUnitId in the same way for both outcomes.
    subscriptions.push_back(c.LoadFailed.Subscribe([add](const std::string& unit, const sdk::AdError& e) {
      AdInfo i;
      i.adUnitId = unit;
      add("loadFailed", i, std::string(sdk::AdErrorCodeName(e.code)));
    }));
    subscriptions.push_back(c.Displayed.Subscribe([add](const AdInfo& i) { add("displayed", i); }));
    subscriptions.push_back(c.DisplayFailed.Subscribe([add](const AdInfo& i, const sdk::AdError& e) {
      add("displayFailed", i, std::string(sdk::AdErrorCodeName(e.code)));
    }));
    subscriptions.push_back(c.Hidden.Subscribe([add](const AdInfo& i) { add("hidden", i); }));
    subscriptions.push_back(c.RevenuePaid.Subscribe([add](const AdInfo& i) { add("revenue", i); }));
    subscriptions.push_back(
        c.RewardReceived.Subscribe([add](const AdInfo& i, const sdk::AdReward&) { add("reward", i); }));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& a : answers) names.push_back(a.what);
    return names;
  }
  const Answer* Find(const std::string& what) const {
    for (const auto& a : answers)
      if (a.what == what) return &a;
    return nullptr;
  }

  std::vector<Answer> answers;
  // Declared after answers on purpose to keep: members are destroyed in reverse order, so the
  // subscriptions go before the list their callbacks append to.
  std::vector<engine::Subscription> subscriptions;
};

class AdsSdkTest : public test::EngineFixture {
 protected:
  // Looked up on each call instead of being kept, so that calls after Restart() reach the package
  // of the current engine.
  AdsSdk& Ads() { return AdsSdk::Of(Engine()); }

  // Advances whole frames until the real clock has moved far enough, so it may overshoot by up to
  // one frame. It works with the game time stopped, as it reads only RealTime(). The 1e-9 keeps a
  // rounding error from costing an extra frame.
  void RunRealSeconds(double seconds) {
    const double until = Clock().RealTime() + seconds;
    while (Clock().RealTime() < until - 1e-9) RunFrames(1);
  }

  /// Starts the package with a valid key and waits until it is initialised.
  void StartPackage() {
    // Settings go in before Initialize(). The 0.1 s start fits in the 0.2 s run below, and the 0.5
    // s load time is what the 0.6 s waits in the tests are built on.
    Ads().SetSdkKey(SDK_KEY);
    Ads().SetUserId("device-1");
    Ads().SetInitSeconds(0.1);
    Ads().SetLoadSeconds(0.5);
    Ads().Initialize();
    RunRealSeconds(0.2);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(Ads().IsInitialized());
  }

  std::vector<nlohmann::json> TraceLines() { return test::ReadJsonLines(Ads().TracePath()); }
};

TEST_F(AdsSdkTest, LoadAnswersAfterTheDelayWithAnAdOrNoFillByFillRate) {
  StartPackage();
  struct Case {
    double fillRate;
    const char* answer;
    bool ready;
  };
  for (const Case c : {Case{1.0, "loaded", true}, Case{0.0, "loadFailed", false}}) {
    SCOPED_TRACE(c.fillRate);
    // The second row needs a unit of its own: the first row leaves UNIT loaded, which would make
    // it ready in spite of the failed load.
    const std::string unit = c.ready ? UNIT : OTHER_UNIT;
    Recorder record(Ads(), Clock(), AdFormat::Interstitial);
    Ads().SetFillRate(c.fillRate);
    const double asked = Clock().RealTime();
    Ads().Load(AdFormat::Interstitial, unit);
    // 0.45 s is short of the 0.5 s delay; the further 0.1 s below goes past it to 0.55 s.
    RunRealSeconds(0.45);
    EXPECT_TRUE(record.answers.empty()) << "answered before the load delay";
    RunRealSeconds(0.1);
    ASSERT_EQ(record.Names(), std::vector<std::string>{c.answer});
    // Answers arrive on frame boundaries, so the tolerance is one and a half frames at 60 per
    // second, 0.025 s.
    EXPECT_NEAR(record.answers[0].realTime - asked, 0.5, 1.5 / 60);
    EXPECT_EQ(record.answers[0].info.adUnitId, unit);
    EXPECT_EQ(Ads().IsReady(AdFormat::Interstitial, unit), c.ready);
    if (c.ready) {
      EXPECT_EQ(record.answers[0].info.networkName, "test");
    } else {
      EXPECT_EQ(record.answers[0].error, "NoFill");
    }
  }
}

TEST_F(AdsSdkTest, ShownAdIsHiddenAfterTheWatchTimeOnTheRealClockEvenWithTheGameStopped) {
  StartPackage();
  struct Case {
    AdFormat format;
    std::vector<std::string> atEnd;
  };
  // Only the rewarded format gives a reward, and it must come before "hidden".
  for (const Case& c : {Case{AdFormat::Rewarded, {"reward", "hidden"}}, Case{AdFormat::Interstitial, {"hidden"}},
                        Case{AdFormat::AppOpen, {"hidden"}}}) {
    SCOPED_TRACE(std::string(sdk::AdFormatName(c.format)));
    Ads().SetWatchSeconds(3.0);
    Ads().Load(c.format, UNIT);
    RunRealSeconds(0.6);
    ASSERT_TRUE(Ads().IsReady(c.format, UNIT));

    // Game time stands still from here on, so the ad can end only if its watch time runs on the
    // real clock.
    Clock().SetTimeScale(0.0f);
    const double gameTime = Clock().GameTime();
    // Subscribed after the load, so the list starts with "displayed" and has no "loaded" in it.
    Recorder record(Ads(), Clock(), c.format);
    Ads().Show(c.format, UNIT, "Revive");
    EXPECT_FALSE(Ads().IsReady(c.format, UNIT)) << "a shown ad is used up";
    EXPECT_TRUE(Ads().IsShowing(c.format));
    // 2.9 s is short of the 3 s watch time. Revenue is therefore paid when the ad appears, not
    // when it ends.
    RunRealSeconds(2.9);
    ASSERT_EQ(record.Names(), (std::vector<std::string>{"displayed", "revenue"}));
    const AdInfo& paid = record.answers[1].info;
    EXPECT_EQ(paid.format, c.format);
    EXPECT_EQ(paid.networkName, "test");
    EXPECT_EQ(paid.placement, "Revive");
    EXPECT_GT(paid.revenue, 0.0);
    EXPECT_LT(paid.revenue, 0.05);

    // Now 3.1 s in total, just past the watch time.
    RunRealSeconds(0.2);
    std::vector<std::string> expected{"displayed", "revenue"};
    expected.insert(expected.end(), c.atEnd.begin(), c.atEnd.end());
    EXPECT_EQ(record.Names(), expected);
    EXPECT_FALSE(Ads().IsShowing(c.format));
    EXPECT_EQ(Clock().GameTime(), gameTime) << "the game stayed stopped";
    Clock().SetTimeScale(1.0f);
  }

  // The trace tells the rewarded video's story in order.
  std::vector<std::string> rewardedEvents;
  // The default "" skips lines that carry no format. Unlike the recorder, the trace also holds the
  // calls themselves, "load" and "show".
  for (const auto& line : TraceLines())
    if (line.value("format", "") == "rewarded") rewardedEvents.push_back(line["event"]);
  EXPECT_EQ(rewardedEvents,
            (std::vector<std::string>{"load", "loaded", "show", "displayed", "revenue", "reward", "hidden"}));
}

TEST_F(AdsSdkTest, DisplayFailuresPayNothingAndGrantNothing) {
  StartPackage();
  Ads().SetWatchSeconds(1.0);
  // Loaded ahead of the loop so that the last row has another ad to put on the screen.
  Ads().Load(AdFormat::Interstitial, OTHER_UNIT);
  RunRealSeconds(0.6);

  struct Case {
    const char* name;
    bool load;
    bool failDisplay;
    bool otherShowing;
    const char* error;
  };
  // One row per reason to refuse. The last row's interstitial is still on screen when the rewarded
  // ad is asked for, as its watch time is 1 s.
  for (const Case& c : {Case{"nothing loaded", false, false, false, "AdNotReady"},
                        Case{"provoked failure", true, true, false, "DisplayFailed"},
                        Case{"another ad on screen", true, false, true, "AlreadyShowing"}}) {
    SCOPED_TRACE(c.name);
    if (c.load) {
      Ads().Load(AdFormat::Rewarded, UNIT);
      RunRealSeconds(0.6);
      ASSERT_TRUE(Ads().IsReady(AdFormat::Rewarded, UNIT));
    }
    if (c.otherShowing) Ads().Show(AdFormat::Interstitial, OTHER_UNIT, "EndGame");
    Ads().SetFailDisplay(c.failDisplay);
    Recorder record(Ads(), Clock(), AdFormat::Rewarded);
    Ads().Show(AdFormat::Rewarded, UNIT, "LuckyWheel");
    // Longer than the 1 s watch time, so a reward or "hidden" sent late by mistake would be in the
    // list.
    RunRealSeconds(1.5);
    ASSERT_EQ(record.Names(), std::vector<std::string>{"displayFailed"});
    EXPECT_EQ(record.answers[0].error, c.error);
    EXPECT_EQ(record.answers[0].info.placement, "LuckyWheel");
    // otherShowing doubles as the expected readiness: the first row never loaded an ad and the
    // second used it up, but an ad refused because of another one stays loaded.
    EXPECT_EQ(Ads().IsReady(AdFormat::Rewarded, UNIT), c.otherShowing) << "only a failed play uses the ad up";
    Ads().SetFailDisplay(false);
  }
}

TEST_F(AdsSdkTest, ClosingBeforeTheEndGrantsNoReward) {
  StartPackage();
  Ads().SetWatchSeconds(1.0);
  Ads().SetCloseBeforeReward(true);
  Ads().Load(AdFormat::Rewarded, UNIT);
  RunRealSeconds(0.6);
  Recorder record(Ads(), Clock(), AdFormat::Rewarded);
  Ads().Show(AdFormat::Rewarded, UNIT, "TrySkin");
  RunRealSeconds(1.2);
  // Closing early costs the player the reward, while the revenue for the display is still
  // reported.
  EXPECT_EQ(record.Names(), (std::vector<std::string>{"displayed", "revenue", "hidden"}));
}

TEST_F(AdsSdkTest, FailedInitialisationServesNothingAndNeverLogsTheKey) {
  struct Case {
    const char* name;
    std::string key;
    bool failInit;
  };
  // Each row breaks one thing only. The dash replaces the first character, so that key still has
  // 86 characters and fails on its content, not its length.
  for (const Case& c : {Case{"provoked", SDK_KEY, true}, Case{"key of 85 characters", SDK_KEY.substr(1), false},
                        Case{"key with a dash", "-" + SDK_KEY.substr(1), false}}) {
    SCOPED_TRACE(c.name);
    // Gives each row a new package, free of the key and failure setting of the row before.
    Restart();
    engine::LogCapture log;
    int initialised = 0;
    auto subscription = Ads().Initialized.Subscribe([&](const sdk::AdsSdkConfiguration&) { ++initialised; });
    Recorder record(Ads(), Clock(), AdFormat::Rewarded);
    Ads().SetFailInit(c.failInit);
    Ads().SetSdkKey(c.key);
    Ads().Initialize();
    RunRealSeconds(1.0);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(Ads().IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot initialise"));

    // Without initialisation the refusal arrives within one frame instead of after the load delay.
    Ads().Load(AdFormat::Rewarded, UNIT);
    RunFrames(1);
    ASSERT_EQ(record.Names(), std::vector<std::string>{"loadFailed"});
    EXPECT_EQ(record.answers[0].error, "NotInitialized");

    // The key must appear neither in the log nor in the trace. If no trace file exists, the text
    // read below is empty and its check passes.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(c.key), std::string::npos) << line.text;
    std::ifstream trace(Ads().TracePath());
    std::stringstream text;
    text << trace.rdbuf();
    EXPECT_EQ(text.str().find(c.key), std::string::npos);
  }
}

TEST_F(AdsSdkTest, SettingsFileProvokesBehaviourAndNamesABadKey) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first Ads() call below. The log capture also has to start before that call, which is when the
  // bad setting is reported.
  std::ofstream(DataFolder() / "sdk_settings.json")
      << R"({"ads": {"fillRate": 0, "loadSeconds": 2, "watchSeconds": "long", "failDisplay": true}})";
  engine::LogCapture log;
  AdsSdk& ads = Ads();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ads.watchSeconds\""));
  EXPECT_EQ(ads.WatchSeconds(), 5.0) << "a bad value leaves the default";
  // The bad watchSeconds does not stop the other settings from being taken over: fillRate is 0,
  // and the loadSeconds of 2 shows in the waits below.
  EXPECT_EQ(ads.FillRate(), 0.0);

  ads.SetSdkKey(SDK_KEY);
  // With no delay, a single frame is enough to finish initialising.
  ads.SetInitSeconds(0.0);
  ads.Initialize();
  RunFrames(1);
  Recorder record(ads, Clock(), AdFormat::Interstitial);
  ads.Load(AdFormat::Interstitial, UNIT);
  RunRealSeconds(1.9);
  EXPECT_TRUE(record.answers.empty());
  RunRealSeconds(0.2);
  EXPECT_EQ(record.Names(), std::vector<std::string>{"loadFailed"});
}

TEST_F(AdsSdkTest, FillDrawsReplayWithTheSameSeed) {
  // Reduces a run to one character per answer, "+" for a fill and "-" for none, so two runs
  // compare as strings.
  const auto outcomes = [this] {
    StartPackage();
    Ads().SetFillRate(0.5);
    Recorder record(Ads(), Clock(), AdFormat::Interstitial);
    for (int i = 0; i < 24; ++i) {
      // 16 hexadecimal digits and the closing zero. Each load gets a different unit.
      char unit[17];
      std::snprintf(unit, sizeof unit, "%016x", i);
      Ads().Load(AdFormat::Interstitial, unit);
    }
    RunRealSeconds(0.6);
    std::string text;
    for (const auto& a : record.answers) text += a.what == "loaded" ? '+' : '-';
    return text;
  };
  const std::string first = outcomes();
  // A restart has to bring the draws back to their beginning; otherwise the second run would
  // continue the sequence and differ.
  Restart();
  EXPECT_EQ(outcomes(), first);
  EXPECT_EQ(first.size(), 24u);
  // At a rate of 0.5, 24 equal draws have a chance of 2 in 2^24, so seeing both signs shows that
  // draws really take place.
  EXPECT_NE(first.find('+'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(AdsSdkTest, BannerRefreshesAndPaysOncePerAdSeenOnScreen) {
  StartPackage();
  Ads().SetBannerRefreshSeconds(10.0);
  Recorder record(Ads(), Clock(), AdFormat::Banner);
  // Creating a banner also loads its first ad; no call to Load is needed.
  Ads().CreateBanner(UNIT, sdk::BannerPosition::BottomCenter);
  Ads().SetBannerBackgroundColor(UNIT, "#FFFFFF");
  {
    engine::LogCapture log;
    // A refused colour must leave the earlier one in place, which the check for "#FFFFFF" near the
    // end confirms.
    Ads().SetBannerBackgroundColor(UNIT, "white");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"white\""));
  }
  RunRealSeconds(0.6);
  EXPECT_EQ(record.Names(), std::vector<std::string>{"loaded"}) << "no revenue while hidden";

  // Showing twice, or hiding and showing again, keeps the same ad, so only one payment is expected
  // until the refresh brings a new one.
  Ads().ShowBanner(UNIT);
  Ads().ShowBanner(UNIT);
  RunFrames(2);
  EXPECT_EQ(record.Names(), (std::vector<std::string>{"loaded", "revenue"}));
  Ads().HideBanner(UNIT);
  Ads().ShowBanner(UNIT);
  RunFrames(2);
  EXPECT_EQ(record.answers.size(), 2u) << "the same ad pays once";

  RunRealSeconds(10.0);
  EXPECT_EQ(record.Names(), (std::vector<std::string>{"loaded", "revenue", "loaded", "revenue"}));
  Ads().HideBanner(UNIT);
  Ads().SetBannerPosition(UNIT, sdk::BannerPosition::TopCenter);
  // A hidden banner still refreshes: this adds a fifth answer, "loaded", but no revenue, as nobody
  // saw that ad.
  RunRealSeconds(10.0);
  EXPECT_EQ(record.answers.size(), 5u);
  EXPECT_EQ(record.answers.back().what, "loaded");

  const auto banner = Ads().Banner(UNIT);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->position, sdk::BannerPosition::TopCenter);
  EXPECT_EQ(banner->backgroundColor, "#FFFFFF");
  EXPECT_FALSE(banner->visible);
  Ads().DestroyBanner(UNIT);
  // Longer than the 10 s refresh, so a timer still running would show up as a sixth answer.
  RunRealSeconds(10.5);
  EXPECT_EQ(record.answers.size(), 5u) << "a destroyed banner loads no more";
}

}  // namespace
