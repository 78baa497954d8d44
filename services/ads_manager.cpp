#include "services/ads_manager.hpp"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/timed_actions.hpp"
#include "sdk/analytics_sdk.hpp"
#include "services/analytics_manager.hpp"

namespace {

using sdk::AdFormat;

constexpr std::array<AdFormat, 4> ALL_FORMATS = {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner,
                                                 AdFormat::AppOpen};

// The banner sits on a white strip.
constexpr const char* BANNER_BACKGROUND = "#FFFFFF";

// The interstitial and banner set-ups wait a little after the package starts, so that
// the launch's own work and the first rewarded load go first.
constexpr double INTERSTITIAL_SET_UP_SECONDS = 0.5;
constexpr double BANNER_SET_UP_SECONDS = 1.0;
constexpr std::string_view INTERSTITIAL_LOADED = "Interstitial loaded ";
// Room kept for a revenue's settings key ("vlb"), its user property and its written total.
constexpr std::size_t REVENUE_KEY_LENGTH = 16;
constexpr std::size_t REVENUE_VALUE_LENGTH = 32;
constexpr std::size_t NETWORK_NAME_LENGTH = 32;

}  // namespace

std::string_view AdsManager::RevenueKey(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return REVENUE_REWARDED;
    case AdFormat::Interstitial:
      return REVENUE_INTERSTITIAL;
    case AdFormat::Banner:
      return REVENUE_BANNER;
    case AdFormat::AppOpen:
      return REVENUE_APP_OPEN;
  }
  // Reached only when the value matches no case above; its revenue then counts under the rewarded
  // key.
  return REVENUE_REWARDED;
}

// The clamp keeps the shift between 0 and 5: attempt 1 gives 2 s, attempt 5 gives 32 s, and
// attempt 6 still gives 32 s.
int AdsManager::RetryDelaySeconds(int attempt) { return 1 << std::clamp(attempt, 0, MAX_RETRY_EXPONENT); }

AdsManager::RunState& AdsManager::State() const {
  engine::Engine& eng = GetEngine();
  return eng.FindOrAddSubsystem<RunState>();
}

float AdsManager::Now() const { return static_cast<float>(GetEngine().GetClock().RealTime()); }

float AdsManager::LastTimeShowInterstitial() const { return State().lastTimeShowInterstitial; }

bool AdsManager::RewardPending() const { return static_cast<bool>(State().onRewardComplete); }

int AdsManager::Level() const {
  if (profile.startGameCount) return profile.startGameCount();
  // The flag is mutable because this const method is asked by every ad rule, and the warning
  // should appear once, not on each call.
  if (!warnedNoProfile) {
    warnedNoProfile = true;
    engine::Log::Warning("AdsManager: no profile is wired in (SetProfileHooks); the player's level reads 0");
  }
  return 0;
}

void AdsManager::CountWatchedVideo() {
  if (profile.countWatchedVideo) {
    profile.countWatchedVideo();
    return;
  }
  engine::Log::Warning("AdsManager: no profile is wired in (SetProfileHooks); the watched video is not counted");
}

template <class... Args, class F>
void AdsManager::Listen(engine::CallbackList<Args...>& callbacks, F&& handler) {
  subscriptions.push_back(callbacks.Subscribe(std::function<void(Args...)>(std::forward<F>(handler))));
}

// --- start-up ----------------------------------------------------------------------

void AdsManager::Started() {
  // A build without the account's settings cannot serve ads: the error names the key.
  const engine::BuildSettings& build = GetEngine().GetBuildSettings();
  const std::string sdkKey = build.String(SDK_KEY_SETTING);
  units = {build.String(REWARDED_UNIT_SETTING), build.String(INTERSTITIAL_UNIT_SETTING),
           build.String(BANNER_UNIT_SETTING), build.String(APP_OPEN_UNIT_SETTING)};

  sdk::AdsSdk& ads = Ads();
  Listen(ads.Initialized, [this](const sdk::AdsSdkConfiguration&) { SdkInitialized(); });
  ads.SetSdkKey(sdkKey);
  ads.SetUserId(GetEngine().GetDevice().DeviceId());
  ads.Initialize();
  started = true;

  // The delay counts from here, so the first interstitial comes after twice the delay.
  State().lastTimeShowInterstitial = static_cast<float>(AnalyticsManager::GetRemoteValue(DELAY_INTERSTITIAL));
  ads.SetVerboseLogging(false);

  // The first revenue of each format may come mid-match (the banner's most likely): its
  // settings key and user property are readied now, storing and sending nothing.
  // Other services set keys and properties of their own after this: room is kept for them too.
  GetEngine().GetSettings().ReserveKeys(2 * ALL_FORMATS.size(), REVENUE_KEY_LENGTH);
  sdk::AnalyticsSdk::Of(GetEngine()).ReserveUserProperties(4 * ALL_FORMATS.size(), REVENUE_VALUE_LENGTH);
  interstitialLoadedLine.reserve(INTERSTITIAL_LOADED.size() + NETWORK_NAME_LENGTH);
}

void AdsManager::Destroyed() {
  subscriptions.clear();
  Quilnar::Singleton<AdsManager>::Destroyed();
}

void AdsManager::SdkInitialized() {
  engine::Log::Info("AdsManager: the ads SDK is initialized");
  SetUpRewarded();
  SetUpRevenue();
  SetUpAppOpen();
  // The banner's listener is made now, with the package: the banner itself waits (see
  // SetUpBanner), and a match may have started by then.
  Listen(Ads().Callbacks(AdFormat::Banner).Loaded, [this](const sdk::AdInfo&) {
    engine::Log::Info("Banner ad loaded");
    // A refresh of a banner on screen has nothing to show (and no routine to start mid-match).
    if (!Ads().BannerVisible(units.banner)) StartRoutine(ShowBannerWhenAllowed());
  });
  StartRoutine(SetUpInterstitial());
  StartRoutine(SetUpBanner());
}

// Keeps one rewarded video in stock: a failed load goes to RetryLoad, while a failed showing or a
// closed video loads the next at once. The listeners are attached before the first load so that
// its outcome cannot be missed.
void AdsManager::SetUpRewarded() {
  auto& on = Ads().Callbacks(AdFormat::Rewarded);
  Listen(on.Loaded, [this](const sdk::AdInfo&) {
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  });
  Listen(on.LoadFailed, [this](const std::string&, const sdk::AdError& error) {
    RetryLoad(rewardedRetryAttempt, "RewardedAd", error, &AdsManager::LoadRewardedAd);
  });
  Listen(on.DisplayFailed, [this](const sdk::AdInfo&, const sdk::AdError&) { LoadRewardedAd(); });
  Listen(on.Hidden, [this](const sdk::AdInfo&) { LoadRewardedAd(); });
  Listen(on.RewardReceived, [this](const sdk::AdInfo&, const sdk::AdReward&) { StartRoutine(CompleteReward()); });
  LoadRewardedAd();
}

void AdsManager::SetUpRevenue() {
  // The captured key is a view of a static constant, so it stays valid for as long as the listener
  // does.
  for (const AdFormat format : ALL_FORMATS)
    Listen(Ads().Callbacks(format).RevenuePaid,
           [this, key = RevenueKey(format)](const sdk::AdInfo& ad) { PayRevenue(key, ad.revenue); });
}

// No listener handles a failed load here. The next ShowAppOpenAdIfAvailable finds no ad ready and
// asks for one again.
void AdsManager::SetUpAppOpen() {
  Listen(Ads().Callbacks(AdFormat::AppOpen).Hidden, [this](const sdk::AdInfo&) { LoadAppOpenAd(); });
  LoadAppOpenAd();
}

engine::Routine AdsManager::SetUpInterstitial() {
  co_await engine::WaitRealSeconds{INTERSTITIAL_SET_UP_SECONDS};
  auto& on = Ads().Callbacks(AdFormat::Interstitial);
  Listen(on.Loaded, [this](const sdk::AdInfo& ad) {
    interstitialLoadedLine.assign(INTERSTITIAL_LOADED);
    interstitialLoadedLine += ad.networkName;
    engine::Log::Info(interstitialLoadedLine);
    interstitialRetryAttempt = 0;
  });
  Listen(on.LoadFailed, [this](const std::string&, const sdk::AdError& error) {
    RetryLoad(interstitialRetryAttempt, "Interstitial", error, &AdsManager::LoadInterstitial);
  });
  Listen(on.Hidden, [this](const sdk::AdInfo&) { InterstitialHidden(); });
  Listen(on.DisplayFailed, [this](const sdk::AdInfo&, const sdk::AdError&) { LoadInterstitial(); });
  LoadInterstitial();
}

engine::Routine AdsManager::SetUpBanner() {
  co_await engine::WaitRealSeconds{BANNER_SET_UP_SECONDS};
  sdk::AdsSdk& ads = Ads();
  ads.CreateBanner(units.banner, sdk::BannerPosition::BottomCenter);
  ads.SetBannerBackgroundColor(units.banner, BANNER_BACKGROUND);
}

// --- loading -----------------------------------------------------------------------

void AdsManager::LoadRewardedAd() { Ads().Load(AdFormat::Rewarded, units.rewarded); }
void AdsManager::LoadInterstitial() { Ads().Load(AdFormat::Interstitial, units.interstitial); }
void AdsManager::LoadAppOpenAd() { Ads().Load(AdFormat::AppOpen, units.appOpen); }

void AdsManager::RetryLoad(int& attempt, std::string_view what, const sdk::AdError& error, void (AdsManager::*load)()) {
  // `attempt` refers to the format's own counter, which its Loaded listener resets to 0. It is
  // raised before the delay is worked out, so the first failure waits 2 s, not 1. The bound
  // prevents signed overflow.
  if (attempt < INT_MAX) ++attempt;
  const int delay = RetryDelaySeconds(attempt);
  engine::Log::Info("Load " + std::string(what) + " failed: " + std::string(sdk::AdErrorCodeName(error.code)) +
                    "\nRetrying in " + std::to_string(delay) + "s...");
  Quilnar::Delay(
      *this, static_cast<float>(delay), [this, load] { (this->*load)(); }, true);
}

// --- revenue -----------------------------------------------------------------------

void AdsManager::PayRevenue(std::string_view key, double revenue) {
  engine::SettingsStore& store = GetEngine().GetSettings();
  const std::string name(key);
  const float total = store.ReadFloat(name, 0.0f) + static_cast<float>(revenue);
  store.WriteFloat(name, total);
  AnalyticsManager::SetRevenue(key, total);
}

// --- interstitials -----------------------------------------------------------------

void AdsManager::ShowInterstitial(std::string why) {
  if (!started) return;
  const double now = GetEngine().GetClock().RealTime();
  // Both conditions must hold to refuse. With a minimum level of 3 and a time of 60, level 1 is
  // refused at 40 s but passes at 60 s, and level 3 passes at 40 s.
  if (Level() < AnalyticsManager::GetRemoteValue(MIN_LEVEL_SHOW_INTERSTITIAL) &&
      now < AnalyticsManager::GetRemoteValue(MIN_TIME_SHOW_INTERSTITIAL))
    return;
  RunState& state = State();
  // Equality still refuses: with a delay of 30 and a last time of 100, 130 is too early and
  // anything later passes.
  if (now - state.lastTimeShowInterstitial <= AnalyticsManager::GetRemoteValue(DELAY_INTERSTITIAL)) return;
  if (!Ads().IsReady(AdFormat::Interstitial, units.interstitial)) return;
  // Stamped before the showing, so further calls are held off even if the ad fails to display.
  // InterstitialHidden stamps it again, which makes the delay count from the close.
  state.lastTimeShowInterstitial = Now();
  interWhy = std::move(why);
  resumeFromAds = true;
  Ads().Show(AdFormat::Interstitial, units.interstitial, interWhy);
}

void AdsManager::InterstitialHidden() {
  State().lastTimeShowInterstitial = Now();
  StartRoutine(InterstitialClosed());
}

engine::Routine AdsManager::InterstitialClosed() {
  // The game's own work after the ad closes runs first, in the normal frame loop.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  LoadInterstitial();
  co_await engine::NextFrame{};
  // Sent through kept storage: an interstitial may close mid-match.
  const std::string level = std::to_string(Level());
  AnalyticsManager::LogKnownEvent("inter_closed", {{"level", level}, {"why", interWhy}});
  interWhy.clear();
}

// --- rewarded videos ---------------------------------------------------------------

bool AdsManager::IsRewardedAdReady() const { return started && Ads().IsReady(AdFormat::Rewarded, units.rewarded); }

bool AdsManager::ShowRewardedAd(std::function<void()> onComplete, std::string why,
                                std::vector<AnalyticsParameter> additionalLogData) {
  RunState& state = State();
  // Only one reward can be pending: this replaces an earlier action even when no video turns out
  // to be ready. Action and log data are in place before Show, so a reward signal finds them
  // whenever it comes.
  state.onRewardComplete = std::move(onComplete);
  state.rewardLogData.clear();
  state.rewardLogData.emplace_back("level", std::to_string(Level()));
  state.rewardLogData.emplace_back("why", why);
  for (AnalyticsParameter& parameter : additionalLogData) state.rewardLogData.push_back(std::move(parameter));

  if (IsRewardedAdReady()) {
    resumeFromAds = true;
    Ads().Show(AdFormat::Rewarded, units.rewarded, why);
    return true;
  }
  state.onRewardComplete = nullptr;
  state.rewardLogData.clear();
  return false;
}

engine::Routine AdsManager::CompleteReward() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  RunState& state = State();
  // A second reward signal for the same video ends here, because the first routine has already
  // taken the action.
  if (!state.onRewardComplete) co_return;
  // Both are taken out before the action runs: the action may ask for the next video at
  // once, and that video's action and log data must not be wiped by this one's end.
  const std::function<void()> action = std::exchange(state.onRewardComplete, nullptr);
  std::vector<AnalyticsParameter> logData = std::exchange(state.rewardLogData, {});
  // A failing action must not stop the steps below: the interstitial clock, the event and the
  // watched-video count still follow.
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "AdsManager: the reward of a rewarded video");
  }
  // A rewarded video also restarts the interstitial delay, so the two do not come back to back.
  State().lastTimeShowInterstitial = Now();
  co_await engine::NextFrame{};
  AnalyticsManager::LogEvent("ads_completed", std::move(logData));
  co_await engine::NextFrame{};
  CountWatchedVideo();
}

// --- banner and app-open -----------------------------------------------------------

engine::Routine AdsManager::ShowBannerWhenAllowed() {
  engine::WhileTrue tooEarly{[this] { return Level() < MIN_LEVEL_SHOW_BANNER; }};
  co_await tooEarly;
  Ads().ShowBanner(units.banner);
}

bool AdsManager::IsAppOpenAdAvailable() const { return started && Ads().IsReady(AdFormat::AppOpen, units.appOpen); }

void AdsManager::ShowAppOpenAdIfAvailable() {
  if (!started || !CanShowAOA()) return;
  if (IsAppOpenAdAvailable())
    Ads().Show(AdFormat::AppOpen, units.appOpen);
  else
    LoadAppOpenAd();
}

void AdsManager::ReturnedToForeground() {
  // The flag covers one return only: after an interstitial the first return offers nothing and
  // clears it, and the next return offers an app-open ad again.
  if (!resumeFromAds) ShowAppOpenAdIfAvailable();
  resumeFromAds = false;
}
