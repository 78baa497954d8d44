#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/core/subsystem.hpp"
#include "framework/singleton.hpp"
#include "sdk/ads_sdk.hpp"
#include "services/ads_profile_hooks.hpp"
#include "services/analytics_parameter.hpp"
#include "services/remote_keys.hpp"

/// Decides when the game shows advertising and drives the mediation package: rewarded
/// videos that grant a reward, interstitials between screens, a banner at the bottom
/// of the screen, and app-open ads at launch and on the return from the background.
/// Every format is loaded ahead of time and again after each showing; failed loads of
/// rewarded videos and interstitials are retried with a back-off of 2, 4, 8, 16, then
/// 32 s of real time. Ad revenue is totalled per format in the settings store and sent
/// as user properties. Ad events go through `AnalyticsManager`.
///
/// The SDK key and the ad unit ids are build settings (`SDK_KEY_SETTING`, ...); a
/// missing one stops the start with an error naming it, and no ads are shown. The player's
/// level comes from the profile through `SetProfileHooks`. Main thread only.
class AdsManager : public Quilnar::Singleton<AdsManager> {
 public:
  /// Matches started before an app-open ad may show.
  static constexpr int MIN_LEVEL_APP_OPEN_ADS = 1;
  /// Matches started before the banner shows.
  static constexpr int MIN_LEVEL_SHOW_BANNER = 0;
  /// Below this many matches started, no interstitial during the first MIN_TIME_SHOW_INTERSTITIAL s.
  static constexpr RemoteKey<std::int64_t> MIN_LEVEL_SHOW_INTERSTITIAL = RemoteKeys::START_INTER_ON_LEVEL;
  /// Seconds of real time since launch after which MIN_LEVEL_SHOW_INTERSTITIAL no longer applies.
  static constexpr RemoteKey<double> MIN_TIME_SHOW_INTERSTITIAL = RemoteKeys::START_INTER_TIME;
  /// Least seconds of real time between two interstitials, and after a rewarded video.
  static constexpr RemoteKey<double> DELAY_INTERSTITIAL = RemoteKeys::INTER_DELAY;
  /// Longest wait between two attempts of a failed load is 2 to this power, in seconds.
  static constexpr int MAX_RETRY_EXPONENT = 5;

  /// Settings-store keys (and user properties) of the revenue totals, per format.
  static constexpr std::string_view REVENUE_REWARDED = "vlr";
  static constexpr std::string_view REVENUE_INTERSTITIAL = "vli";
  static constexpr std::string_view REVENUE_BANNER = "vlb";
  static constexpr std::string_view REVENUE_APP_OPEN = "vla";

  /// Build settings of the advertising account.
  static constexpr std::string_view SDK_KEY_SETTING = "sdk.ads.sdkKey";
  static constexpr std::string_view REWARDED_UNIT_SETTING = "sdk.ads.rewardedAdUnitId";
  static constexpr std::string_view INTERSTITIAL_UNIT_SETTING = "sdk.ads.interstitialAdUnitId";
  static constexpr std::string_view BANNER_UNIT_SETTING = "sdk.ads.bannerAdUnitId";
  static constexpr std::string_view APP_OPEN_UNIT_SETTING = "sdk.ads.appOpenAdUnitId";

  /// The settings-store key of a format's revenue total.
  static std::string_view RevenueKey(sdk::AdFormat format);
  /// Seconds to wait before the next load after `attempt` consecutive failures (1, 2, ...).
  static int RetryDelaySeconds(int attempt);

  /// Where the level and the watched-video count come from. Until set, the level reads 0
  /// and watched videos are not counted (a warning is logged once).
  void SetProfileHooks(AdsProfileHooks hooks) { profile = std::move(hooks); }
  /// Matches started: the player's level for every ad rule.
  int Level() const;

  /// Shows a rewarded video when one is loaded and answers true; `onComplete` then runs
  /// (once) a few frames after the video grants its reward, and "ads_completed" is logged
  /// with "level", "why" and `additionalLogData`. A video closed early or failing to play
  /// runs nothing. Answers false, with nothing left pending, when no video is loaded.
  bool ShowRewardedAd(std::function<void()> onComplete, std::string why,
                      std::vector<AnalyticsParameter> additionalLogData = {});
  bool IsRewardedAdReady() const;
  /// Shows an interstitial when the rules allow one (enough matches started or enough
  /// time since launch, enough time since the last interstitial or rewarded video, one
  /// loaded); otherwise does nothing. "inter_closed" is logged with `why` when it closes.
  void ShowInterstitial(std::string why);
  /// With at least MIN_LEVEL_APP_OPEN_ADS matches started: shows the app-open ad when one
  /// is loaded, else asks for one.
  void ShowAppOpenAdIfAvailable();
  bool IsAppOpenAdAvailable() const;
  bool CanShowAOA() const { return Level() >= MIN_LEVEL_APP_OPEN_ADS; }

  /// The game came back from the background (the engine's `CameToForeground`). Unless
  /// the game had left for a full-screen ad, an app-open ad is offered.
  void ReturnedToForeground();

  // What the rules stand on, for the developer tools and tests.
  int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
  int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
  bool ResumeFromAds() const { return resumeFromAds; }
  /// Seconds of real time since launch at which the last interstitial or rewarded video ended or showed.
  float LastTimeShowInterstitial() const;
  /// True while a rewarded video's action waits for its reward.
  bool RewardPending() const;

  /// What the run shares, whichever manager is alive: the interstitial clock and the
  /// pending rewarded video.
  class RunState : public engine::Subsystem {
   public:
    float lastTimeShowInterstitial = 0.0f;
    std::function<void()> onRewardComplete;
    std::vector<AnalyticsParameter> rewardLogData;
  };

 protected:
  /// Reads the account's build settings, subscribes to the package's start and starts it.
  void Started() override;
  void Destroyed() override;
  void CameToForeground() override { ReturnedToForeground(); }

 private:
  struct AdUnits {
    std::string rewarded;
    std::string interstitial;
    std::string banner;
    std::string appOpen;
  };

  RunState& State() const;
  float Now() const;
  sdk::AdsSdk& Ads() const { return sdk::AdsSdk::Of(GetEngine()); }
  template <class... Args, class F>
  void Listen(engine::CallbackList<Args...>& callbacks, F&& handler);

  void SdkInitialized();
  void SetUpRewarded();
  void SetUpRevenue();
  void SetUpAppOpen();
  engine::Routine SetUpInterstitial();
  engine::Routine SetUpBanner();

  void LoadRewardedAd();
  void LoadInterstitial();
  void LoadAppOpenAd();
  void RetryLoad(int& attempt, std::string_view what, const sdk::AdError& error, void (AdsManager::*load)());
  void PayRevenue(std::string_view key, double revenue);

  void InterstitialHidden();
  engine::Routine InterstitialClosed();
  engine::Routine CompleteReward();
  engine::Routine ShowBannerWhenAllowed();
  void CountWatchedVideo();

  AdsProfileHooks profile;
  AdUnits units;
  bool started = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  std::string interWhy;
  std::string interstitialLoadedLine;  // kept: a load's log line takes no new storage
  bool resumeFromAds = false;
  mutable bool warnedNoProfile = false;
  std::vector<engine::Subscription> subscriptions;
};
