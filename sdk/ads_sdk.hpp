#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/subsystem.hpp"
#include "engine/core/callback_list.hpp"
#include "sdk/ads_types.hpp"
#include "sdk/json_line.hpp"

namespace engine {
class Engine;
}

namespace sdk {

/// The advertising mediation package, in test mode. It serves ads of the test network
/// ("test") and nothing talks to a network: every answer comes on the main thread after
/// a delay of real time (unaffected by the game's time scale, so ads play while the game
/// is stopped; simulated headless), never inside the call that asked for it.
///
/// - Start: `SetSdkKey` (an 86-character token of letters, digits and '_'), `SetUserId`,
///   then `Initialize`; `Initialized` fires once. With a key of the wrong shape, or a
///   provoked failure, it never fires and an error is logged (the key itself never is).
/// - Full-screen formats (rewarded, interstitial, app-open), per ad unit: `Load` answers
///   `Loaded` or `LoadFailed` ("NoFill" at the fill rate, drawn from the engine's random
///   source so that a run with the same seed replays); `IsReady`; `Show` answers
///   `Displayed` and `RevenuePaid` in the next frame, then after the watch time
///   `RewardReceived` (rewarded only) and `Hidden`; or `DisplayFailed`.
/// - Banner: `CreateBanner` loads one and refreshes it on its own; each ad that loads
///   fires `Loaded`, each one seen on a visible banner fires `RevenuePaid` once.
/// - Trace: one JSON line per step in "ads/trace.jsonl" in the data folder:
///   {"time":"…Z","realTime":1.25,"event":"loaded","format":"rewarded","adUnitId":"…",…}
///
/// Settings (section "ads" of "sdk_settings.json"; the setters below win over the file):
/// "fillRate" (0 to 1, default 1), "initSeconds" (default 0.5), "loadSeconds" (default 1),
/// "watchSeconds" (default 5), "bannerRefreshSeconds" (default 30), "failInit" (default
/// false), "failDisplay" (default false: when true every show of a loaded ad fails and
/// uses the ad up), "closeBeforeReward" (default false: when true rewarded videos are
/// closed before they grant their reward). Main thread only.
class AdsSdk : public engine::Subsystem {
 public:
  static constexpr const char* TRACE_FILE = "ads/trace.jsonl";
  static constexpr const char* NETWORK_NAME = "test";
  static constexpr std::size_t SDK_KEY_LENGTH = 86;
  static constexpr std::size_t AD_UNIT_ID_LENGTH = 16;

  /// The callbacks of one format. Banners use `Loaded`, `LoadFailed` and `RevenuePaid`.
  struct FormatCallbacks {
    engine::CallbackList<const AdInfo&> Loaded{"ads Loaded"};
    engine::CallbackList<const std::string& /*adUnitId*/, const AdError&> LoadFailed{"ads LoadFailed"};
    engine::CallbackList<const AdInfo&> Displayed{"ads Displayed"};
    engine::CallbackList<const AdInfo&, const AdError&> DisplayFailed{"ads DisplayFailed"};
    engine::CallbackList<const AdInfo&> Hidden{"ads Hidden"};
    engine::CallbackList<const AdInfo&> RevenuePaid{"ads RevenuePaid"};
    engine::CallbackList<const AdInfo&, const AdReward&> RewardReceived{"ads RewardReceived"};
  };

  /// The package of `engine`, set up on first use.
  static AdsSdk& Of(engine::Engine& engine);
  explicit AdsSdk(engine::Engine& engine);

  // --- start-up -------------------------------------------------------------------
  /// Fires once, when `Initialize` has succeeded.
  engine::CallbackList<const AdsSdkConfiguration&> Initialized{"ads Initialized"};
  /// The account's key; kept in memory only, never written to the trace or the log.
  void SetSdkKey(std::string key) { sdkKey = std::move(key); }
  /// Who the ads are served to (the device's identifier).
  void SetUserId(std::string id) { userId = std::move(id); }
  /// When on, every trace line is also written to the engine's information log.
  void SetVerboseLogging(bool on) { verbose = on; }
  bool VerboseLogging() const { return verbose; }
  /// Starts the package; `Initialized` fires after the init delay. A second call is
  /// ignored with a warning.
  void Initialize();
  bool IsInitialized() const { return initState == InitState::Done; }
  /// True for an 86-character token of letters, digits and '_'.
  static bool ValidSdkKey(std::string_view key);
  /// True for 16 hexadecimal digits.
  static bool ValidAdUnitId(std::string_view id);

  // --- full-screen formats --------------------------------------------------------
  FormatCallbacks& Callbacks(AdFormat format) { return callbacks[static_cast<std::size_t>(format)]; }
  /// Loads an ad for the unit. While a load of the unit runs, another is ignored; when
  /// an ad is loaded already, `Loaded` fires again for it. Before initialisation, or for
  /// a malformed unit id, `LoadFailed` fires. Not for banners (logged as an error).
  void Load(AdFormat format, const std::string& adUnitId);
  /// True when an ad of the unit is loaded and not yet shown.
  bool IsReady(AdFormat format, const std::string& adUnitId) const;
  /// Shows the unit's loaded ad under `placement`. Without one, while another full-screen
  /// ad is on screen, or when display failure is provoked, `DisplayFailed` fires instead.
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = {});
  /// True while an ad of `format` is on screen.
  bool IsShowing(AdFormat format) const;
  /// The player closes the ad of `format` on screen before its watch time is up (the
  /// close button of a skippable format): `Hidden` fires now, a rewarded video grants no
  /// reward, and the show's own end later is dropped. False when none is on screen.
  bool Close(AdFormat format);

  // --- banner ---------------------------------------------------------------------
  /// Makes a hidden banner for the unit at `position` and starts loading it. A banner
  /// that exists already is only moved. Before initialisation its loads fail until it is.
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  /// "#RRGGBB" or "#RRGGBBAA"; another text is refused with an error naming it.
  void SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color);
  void SetBannerPosition(const std::string& adUnitId, BannerPosition position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  /// Removes the banner; its pending loads are dropped.
  void DestroyBanner(const std::string& adUnitId);
  /// The banner of the unit, or nothing when none was created.
  /// Whether the banner of `adUnitId` exists and is shown (a cheap `Banner()->visible`).
  bool BannerVisible(const std::string& adUnitId) const;
  std::optional<BannerState> Banner(const std::string& adUnitId) const;
  /// True when the unit's banner is visible with an ad on it. Copies nothing (every frame).
  bool BannerShowsAd(const std::string& adUnitId) const;

  // --- test settings --------------------------------------------------------------
  /// Share of loads that find an ad, 0 to 1 (clamped).
  void SetFillRate(double rate);
  void SetInitSeconds(double seconds) { initSeconds = seconds; }
  void SetLoadSeconds(double seconds) { loadSeconds = seconds; }
  void SetWatchSeconds(double seconds) { watchSeconds = seconds; }
  void SetBannerRefreshSeconds(double seconds) { bannerRefreshSeconds = seconds; }
  void SetFailInit(bool on) { failInit = on; }
  void SetFailDisplay(bool on) { failDisplay = on; }
  void SetCloseBeforeReward(bool on) { closeBeforeReward = on; }
  double FillRate() const { return fillRate; }
  double WatchSeconds() const { return watchSeconds; }

  const std::filesystem::path& TracePath() const { return tracePath; }

 private:
  enum class InitState { NotStarted, Running, Done, Failed };
  struct Unit {
    bool loading = false;
    bool showing = false;
    std::uint64_t show = 0;  // an ended show's late answers are dropped
    AdInfo onScreen;
    // The loaded ad waiting to be shown while `ready`; kept when used up, so that the next
    // load of the unit reuses its texts' storage.
    AdInfo ad;
    bool ready = false;
  };
  struct BannerUnit {
    BannerState state;
    bool paid = false;             // the ad on it now has paid its revenue
    std::uint64_t generation = 0;  // answers of an earlier banner are dropped
  };
  using UnitKey = std::pair<AdFormat, std::string>;
  /// Orders units by format, then id; compares with a (format, view) pair too, so that a
  /// look-up builds no key.
  struct UnitOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
    }
  };
  using UnitView = std::pair<AdFormat, std::string_view>;

  void FinishInitialize();
  void FinishLoad(std::pair<const UnitKey, Unit>& entry);
  void FailDisplay(AdInfo info, AdErrorCode code, std::string message);
  void BeginShow(Unit& unit);
  void EndShow(Unit& unit, bool rewarded);
  Unit* ShowingUnit(std::uint64_t show);
  void ScheduleBannerLoad(const std::string& adUnitId, double seconds);
  void FinishBannerLoad(std::uint64_t generation);
  void PayBanner(BannerUnit& banner);
  void PayNextBanner();
  bool Fills();
  /// Draws a new ad into `ad`, reusing its texts' storage (a banner's refresh or a unit's
  /// next load allocates nothing).
  void DrawAd(AdInfo& ad, AdFormat format, const std::string& adUnitId);
  void Trace(std::string_view event, AdFormat format, const std::string& adUnitId,
             nlohmann::ordered_json extra = nlohmann::ordered_json::object());
  void TraceLine(std::string_view event, nlohmann::ordered_json fields);
  /// Starts a trace line (time, realTime, event, then format and adUnitId when given) in
  /// the kept line; add fields to it and finish with `EndTrace`.
  JsonLine& BeginTrace(std::string_view event);
  JsonLine& BeginTrace(std::string_view event, AdFormat format, const std::string& adUnitId);
  void EndTrace();
  template <class F>
  void Later(double seconds, F&& answer);

  engine::Engine& eng;
  std::filesystem::path dataFolder;
  std::filesystem::path tracePath;
  JsonLine line;
  AdInfo loadedAd;  // what `FinishLoad` hands its listeners, kept so its strings are reused
  // Banner revenue waiting for its answer in the next frame, oldest first: kept slots, so
  // that a banner's payment copies no texts into new storage.
  static constexpr std::size_t BANNER_PAY_SLOTS = 4;
  std::array<AdInfo, BANNER_PAY_SLOTS> bannerPays;
  std::size_t bannerPayFirst = 0;
  std::size_t bannerPayCount = 0;
  AdInfo bannerLoaded;  // what a banner's load hands its listeners
  AdInfo answeredAd;    // what a show's displayed and revenue answers hand their listeners
  AdInfo endedAd;       // what a show's end hands its listeners
  // Room for a show's placement (the reason the game gives) without new storage.
  static constexpr std::size_t PLACEMENT_ROOM = 32;
  std::array<FormatCallbacks, 4> callbacks;
  std::map<UnitKey, Unit, UnitOrder> units;
  std::map<std::string, BannerUnit> banners;
  // Made with the package, so that the first banner's creation and load, which may fall
  // mid-match, take no new heap storage.
  std::map<std::string, BannerUnit>::node_type spareBanner;
  AdInfo spareBannerAd;
  std::uint64_t bannerGenerations = 0;
  std::uint64_t shows = 0;
  std::string sdkKey;
  std::string userId;
  InitState initState = InitState::NotStarted;
  bool verbose = false;

  double fillRate = 1.0;
  double initSeconds = 0.5;
  double loadSeconds = 1.0;
  double watchSeconds = 5.0;
  double bannerRefreshSeconds = 30.0;
  bool failInit = false;
  bool failDisplay = false;
  bool closeBeforeReward = false;
};

}  // namespace sdk
