/*
 * Plays the part of an ad network inside the engine: it draws ads and revenues at random, times
 * loads and shows, and reports each step to the listeners and to a trace file. Loads and shows are
 * requests whose answers come back through Later and the engine's scheduler. A full-screen unit
 * goes from loading to ready to showing, and only one may show at a time. A banner reloads itself
 * until it is destroyed, and each of its ads pays once, when it is both loaded and visible.
 * Initialize must succeed before ads are served.
 */
#include "sdk/ads_sdk.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "sdk/sdk_scheduler.hpp"
#include "sdk/sdk_settings.hpp"
#include "sdk/trace_file.hpp"

namespace sdk {
namespace {

// What one ad pays when shown, in US dollars: test ads pay little, banners least.
struct RevenueRange {
  double low;
  double high;
};
// DrawAd picks the row by the format's numeric value, so the rows must keep the order of AdFormat.
constexpr std::array<RevenueRange, 4> REVENUE = {{
    {0.004, 0.02},     // rewarded
    {0.002, 0.01},     // interstitial
    {0.0001, 0.0008},  // banner
    {0.001, 0.006},    // app-open
}};

const AdReward TEST_REWARD{"coins", 1};

// The cast is needed because std::isxdigit is undefined for a negative char, which a non-ASCII
// byte may be.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool ValidColor(std::string_view color) {
  // Seven characters are '#' with six digits, nine are '#' with eight. Testing the length first
  // also keeps front() away from an empty text.
  if (color.size() != 7 && color.size() != 9) return false;
  if (color.front() != '#') return false;
  return std::all_of(color.begin() + 1, color.end(), IsHex);
}

double NonNegative(const SdkSettings& settings, std::string_view key, double fallback) {
  const double value = settings.Number(key, fallback);
  // A value that is not a number fails this comparison too, and so is reported and replaced like a
  // negative one.
  if (value >= 0.0) return value;
  settings.ReportBadValue(key, "a number of seconds must not be negative");
  return fallback;
}

// Made with the program: a banner refresh that fails every 30 s allocates nothing.
const AdError INVALID_ID{AdErrorCode::InvalidAdUnitId, "the ad unit id is not 16 hexadecimal digits"};
const AdError NOT_INITIALIZED{AdErrorCode::NotInitialized, "the package is not initialised"};
const AdError NO_FILL{AdErrorCode::NoFill, "no network had an ad to serve"};

}  // namespace

// Each engine has one instance, made on first use; the argument is handed to the constructor.
AdsSdk& AdsSdk::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<AdsSdk>(engine);
}

// Reads the settings once, with the members' initial values as fallbacks, so later changes of the
// settings do not reach this object. `tracePath` is built from the member `dataFolder`, which must
// therefore be declared before it.
AdsSdk::AdsSdk(engine::Engine& engine)
    : eng(engine), dataFolder(engine.DataFolder()), tracePath(dataFolder / TRACE_FILE) {
  const SdkSettings& settings = SdkSettings::Of(engine);
  const double rate = settings.Number("ads.fillRate", fillRate);
  if (rate >= 0.0 && rate <= 1.0)
    fillRate = rate;
  else
    settings.ReportBadValue("ads.fillRate", "the fill rate must lie between 0 and 1");
  initSeconds = NonNegative(settings, "ads.initSeconds", initSeconds);
  loadSeconds = NonNegative(settings, "ads.loadSeconds", loadSeconds);
  watchSeconds = NonNegative(settings, "ads.watchSeconds", watchSeconds);
  bannerRefreshSeconds = NonNegative(settings, "ads.bannerRefreshSeconds", bannerRefreshSeconds);
  failInit = settings.Flag("ads.failInit", failInit);
  failDisplay = settings.Flag("ads.failDisplay", failDisplay);
  closeBeforeReward = settings.Flag("ads.closeBeforeReward", closeBeforeReward);
  // Sized once for a valid unit id, so that a banner's payments copy into them without allocating.
  for (AdInfo& slot : bannerPays) slot.adUnitId.reserve(AD_UNIT_ID_LENGTH);
  bannerLoaded.adUnitId.reserve(AD_UNIT_ID_LENGTH);
  std::map<std::string, BannerUnit> made;
  // Builds one map entry in a temporary map and takes its node out, so that CreateBanner can later
  // insert it into `banners` without allocating a node.
  spareBanner = made.extract(made.try_emplace(std::string()).first);
  spareBanner.key().reserve(AD_UNIT_ID_LENGTH);
  spareBannerAd.adUnitId.reserve(AD_UNIT_ID_LENGTH);
}

// Hands the answer to this engine's scheduler. Answers with a delay of 0 take this way too, so
// listeners are not called from inside the request.
template <class F>
void AdsSdk::Later(double seconds, F&& answer) {
  SdkScheduler::Of(eng).After(seconds, std::forward<F>(answer));
}

void AdsSdk::SetFillRate(double rate) { fillRate = std::clamp(rate, 0.0, 1.0); }

// --- trace -------------------------------------------------------------------------

JsonLine& AdsSdk::BeginTrace(std::string_view event) {
  // All trace lines are built in the one shared `line`, so a line must be finished with EndTrace
  // before another begins. That is why each line ends before listeners are called: they may make
  // requests that write their own.
  return line.Begin()
      .UtcTime("time", std::chrono::system_clock::now())
      .Number("realTime", eng.GetClock().RealTime())
      .Text("event", event);
}

JsonLine& AdsSdk::BeginTrace(std::string_view event, AdFormat format, const std::string& adUnitId) {
  return BeginTrace(event).Text("format", AdFormatName(format)).Text("adUnitId", adUnitId);
}

void AdsSdk::EndTrace() {
  // The line has to be closed before its text is logged or appended to the file.
  line.End();
  if (verbose) engine::Log::Info("ads package: " + std::string(line.View()));
  line.AppendTo(tracePath);
}

void AdsSdk::TraceLine(std::string_view event, nlohmann::ordered_json fields) {
  JsonLine& out = BeginTrace(event);
  for (const auto& [name, value] : fields.items()) out.Value(name, value);
  EndTrace();
}

// Collects the extra fields in a JSON object first, which takes storage; steps that run often
// during matches write their fields directly after BeginTrace.
void AdsSdk::Trace(std::string_view event, AdFormat format, const std::string& adUnitId, nlohmann::ordered_json extra) {
  JsonLine& out = BeginTrace(event, format, adUnitId);
  for (const auto& [name, value] : extra.items()) out.Value(name, value);
  EndTrace();
}

// --- start-up ----------------------------------------------------------------------

bool AdsSdk::ValidSdkKey(std::string_view key) {
  // Both tests are needed: the length alone would let other characters pass, and the character
  // test alone accepts an empty key.
  return key.size() == SDK_KEY_LENGTH && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
         });
}

bool AdsSdk::ValidAdUnitId(std::string_view id) {
  return id.size() == AD_UNIT_ID_LENGTH && std::all_of(id.begin(), id.end(), IsHex);
}

void AdsSdk::Initialize() {
  // A failed start counts as a start too, so Initialize cannot be used to try again within the
  // run.
  if (initState != InitState::NotStarted) {
    engine::Log::Warning("ads package: Initialize was called again; the package starts once per run");
    return;
  }
  initState = InitState::Running;
  // Only notes whether the key is well formed, without writing the key itself. The decision falls
  // in FinishInitialize, on the key held by then.
  TraceLine("initialize", {{"sdkKeyValid", ValidSdkKey(sdkKey)}, {"userIdSet", !userId.empty()}});
  Later(initSeconds, [this] { FinishInitialize(); });
}

void AdsSdk::FinishInitialize() {
  std::string problem;
  // The key is tested before the provoked failure, so a bad key is the reason given when both
  // apply.
  if (!ValidSdkKey(sdkKey))
    problem =
        sdkKey.empty() ? "no SDK key was set" : "the SDK key is not an 86-character token of letters, digits and '_'";
  else if (failInit)
    problem = "initialisation failure provoked by the settings (ads.failInit)";
  if (!problem.empty()) {
    initState = InitState::Failed;
    TraceLine("initializeFailed", {{"reason", problem}});
    engine::Log::Error("ads package: cannot initialise: " + problem + "; no ads are served in this run");
    return;
  }
  // Set before the listeners hear of it, so that one of them may load its first ads right away.
  initState = InitState::Done;
  TraceLine("initialized", nlohmann::ordered_json::object());
  Initialized.Invoke(AdsSdkConfiguration{});
}

// --- full-screen formats -----------------------------------------------------------

bool AdsSdk::Fills() { return eng.GameRandom().NextDouble() < fillRate; }

// Overwrites an existing ad field by field, so its strings can reuse their storage. The placement
// is emptied because it is known only at the show.
void AdsSdk::DrawAd(AdInfo& ad, AdFormat format, const std::string& adUnitId) {
  const RevenueRange& range = REVENUE[static_cast<std::size_t>(format)];
  ad.format = format;
  ad.adUnitId = adUnitId;
  ad.networkName = NETWORK_NAME;
  ad.placement.clear();
  // Scales the draw into the format's range: a draw of 0.5 for a rewarded ad gives 0.004 + 0.016 *
  // 0.5 = 0.012.
  ad.revenue = range.low + (range.high - range.low) * eng.GameRandom().NextDouble();
}

void AdsSdk::Load(AdFormat format, const std::string& adUnitId) {
  if (format == AdFormat::Banner) {
    engine::Log::Error("ads package: banners load through CreateBanner, not Load (ad unit " + adUnitId + ")");
    return;
  }
  // Written before the checks, so the trace holds the request even when it is refused.
  BeginTrace("load", format, adUnitId);
  EndTrace();
  // Runs at once and may refer to the caller's id; the answer inside runs later and needs its own
  // copies. The message is traced before it is moved into the error.
  const auto fail = [this, format, &adUnitId](AdErrorCode code, std::string message) {
    Trace("loadFailed", format, adUnitId, {{"error", AdErrorCodeName(code)}, {"message", message}});
    Later(0.0, [this, format, adUnitId, error = AdError{code, std::move(message)}] {
      Callbacks(format).LoadFailed.Invoke(adUnitId, error);
    });
  };
  if (!ValidAdUnitId(adUnitId))
    return fail(AdErrorCode::InvalidAdUnitId, "the ad unit id is not 16 hexadecimal digits");
  if (!IsInitialized()) return fail(AdErrorCode::NotInitialized, "the package is not initialised");

  // Loads come again after each show, mid-match too: the unit is found without a new key.
  auto found = units.find(UnitView{format, adUnitId});
  if (found == units.end()) {
    found = units.try_emplace(UnitKey{format, adUnitId}).first;
    // The unit's first ad may land mid-match: its texts' storage is taken with the unit.
    found->second.ad.adUnitId = adUnitId;  // no draw: the game's random stream is left alone
    found->second.onScreen.adUnitId.reserve(adUnitId.size());
    found->second.onScreen.placement.reserve(PLACEMENT_ROOM);
    // These copies are shared by all units; reserving again does nothing once they have the room.
    loadedAd.adUnitId.reserve(adUnitId.size());
    answeredAd.adUnitId.reserve(adUnitId.size());
    answeredAd.placement.reserve(PLACEMENT_ROOM);
    endedAd.adUnitId.reserve(adUnitId.size());
    endedAd.placement.reserve(PLACEMENT_ROOM);
  }
  Unit& unit = found->second;
  // A second request gets no answer of its own: the running load's answer serves both.
  if (unit.loading) {
    Trace("loadIgnored", format, adUnitId, {{"reason", "a load of this ad unit is running"}});
    return;
  }
  // An ad that is waiting is announced again without a new draw, so its revenue stays the same.
  // The answer holds a copy because the ad may be shown and replaced before it runs.
  if (unit.ready) {
    Later(0.0, [this, format, info = unit.ad] { Callbacks(format).Loaded.Invoke(info); });
    return;
  }
  unit.loading = true;
  // The map's entries stay where they are: the answer holds the entry, not a copy of its key.
  Later(loadSeconds, [this, &entry = *found] { FinishLoad(entry); });
}

void AdsSdk::FinishLoad(std::pair<const UnitKey, Unit>& entry) {
  Unit& unit = entry.second;
  // Cleared before any listener runs, so that one hearing of a failure can ask for the next load
  // at once instead of being ignored.
  unit.loading = false;
  const auto& [format, adUnitId] = entry.first;
  if (!Fills()) {
    const AdError error{AdErrorCode::NoFill, "no network had an ad to serve"};
    // Loads finish during matches: the line is written field by field, building no JSON.
    BeginTrace("loadFailed", format, adUnitId).Text("error", AdErrorCodeName(error.code));
    EndTrace();
    Callbacks(format).LoadFailed.Invoke(adUnitId, error);
    return;
  }
  DrawAd(unit.ad, format, adUnitId);
  // Set before Loaded is announced, because a listener may call Show from there.
  unit.ready = true;
  BeginTrace("loaded", format, adUnitId).Text("network", NETWORK_NAME).Number("revenue", unit.ad.revenue);
  EndTrace();
  // A listener may show the ad (using it up), so it hears a copy, kept to reuse its text buffers.
  loadedAd = unit.ad;
  Callbacks(format).Loaded.Invoke(loadedAd);
}

// A unit that was never loaded has no entry and simply reads as not ready.
bool AdsSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
  const auto it = units.find(UnitView{format, adUnitId});
  return it != units.end() && it->second.ready;
}

bool AdsSdk::IsShowing(AdFormat format) const {
  return std::any_of(units.begin(), units.end(),
                     [format](const auto& entry) { return entry.first.first == format && entry.second.showing; });
}

// Checks in a fixed order: start-up, a loaded ad, a free screen. Each refusal is answered through
// DisplayFailed. The ad is used up only after all three pass, so a show refused because another ad
// is on screen leaves it ready.
void AdsSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  if (format == AdFormat::Banner) {
    engine::Log::Error("ads package: banners show through ShowBanner, not Show (ad unit " + adUnitId + ")");
    return;
  }
  BeginTrace("show", format, adUnitId).Text("placement", placement);
  EndTrace();
  // Built only for a refused show: a show that plays takes no new storage.
  const auto refuse = [&](AdErrorCode code, std::string message) {
    AdInfo info;
    info.format = format;
    info.adUnitId = adUnitId;
    info.networkName = NETWORK_NAME;
    info.placement = placement;
    FailDisplay(std::move(info), code, std::move(message));
  };
  if (!IsInitialized()) return refuse(AdErrorCode::NotInitialized, "the package is not initialised");
  const auto it = units.find(UnitView{format, adUnitId});
  if (it == units.end() || !it->second.ready) return refuse(AdErrorCode::AdNotReady, "no ad of this unit is loaded");
  // Looks at units of all formats, unlike IsShowing, since full-screen ads share the one screen.
  const bool busy = std::any_of(units.begin(), units.end(), [](const auto& e) { return e.second.showing; });
  if (busy) return refuse(AdErrorCode::AlreadyShowing, "a full-screen ad is on screen");

  Unit& unit = it->second;
  unit.ready = false;  // a shown ad, or one that failed to play, is used up
  if (failDisplay) {
    AdInfo ad = unit.ad;
    ad.placement = placement;
    return FailDisplay(std::move(ad), AdErrorCode::DisplayFailed,
                       "display failure provoked by the settings (ads.failDisplay)");
  }
  // Copied into the unit's own on-screen ad, whose texts' storage is reused show after show.
  unit.onScreen = unit.ad;
  // The placement goes only onto the on-screen copy; `unit.ad` may already be redrawn by a new
  // load while this show runs.
  unit.onScreen.placement = placement;
  BeginShow(unit);
}

void AdsSdk::FailDisplay(AdInfo info, AdErrorCode code, std::string message) {
  // Traced first, because the scheduled answer then takes over the ad and the message by move.
  Trace("displayFailed", info.format, info.adUnitId,
        {{"placement", info.placement}, {"error", AdErrorCodeName(code)}, {"message", message}});
  Later(0.0, [this, info = std::move(info), error = AdError{code, std::move(message)}] {
    Callbacks(info.format).DisplayFailed.Invoke(info, error);
  });
}

// Finds the unit whose latest show has this number, even if that show has ended. A caller that
// needs the ad still on screen must test `showing` as well.
AdsSdk::Unit* AdsSdk::ShowingUnit(std::uint64_t show) {
  for (auto& [key, unit] : units)
    if (unit.show == show) return &unit;
  return nullptr;
}

void AdsSdk::BeginShow(Unit& unit) {
  // Set at once, before Displayed is announced, so that another Show in between is refused as
  // already showing.
  unit.showing = true;
  // The number changes with each show, so an answer left over from an earlier show of the same
  // unit no longer finds it.
  unit.show = ++shows;
  // The answers name the show alone (they fit the answer's own storage) and find the unit's
  // ad on screen again: a show mid-match takes no new heap storage.
  Later(0.0, [this, show = unit.show] {
    const Unit* now = ShowingUnit(show);
    if (!now) return;  // the unit has begun another show meanwhile
    answeredAd = now->onScreen;  // a listener may show the next ad
    const AdInfo& info = answeredAd;
    BeginTrace("displayed", info.format, info.adUnitId).Text("placement", info.placement);
    EndTrace();
    Callbacks(info.format).Displayed.Invoke(info);
    BeginTrace("revenue", info.format, info.adUnitId)
        .Text("placement", info.placement)
        .Text("network", info.networkName)
        .Number("revenue", info.revenue);
    EndTrace();
    Callbacks(info.format).RevenuePaid.Invoke(info);
  });
  // Ends the show by itself once the watch time has passed. If Close ended it earlier, `showing`
  // is false and Hidden is not announced twice. With `closeBeforeReward` the ad still closes here,
  // but pays no reward.
  Later(watchSeconds, [this, show = unit.show] {
    Unit* now = ShowingUnit(show);
    if (now && now->showing) EndShow(*now, !closeBeforeReward);
  });
}

// Ends the show early and without a reward. Only one unit can be showing, so the first match is
// the one, and the loop is left right after the listeners ran. False means that nothing of this
// format was on screen.
bool AdsSdk::Close(AdFormat format) {
  for (auto& [key, unit] : units) {
    if (key.first != format || !unit.showing) continue;
    BeginTrace("closed", format, key.second).Text("placement", unit.onScreen.placement);
    EndTrace();
    EndShow(unit, false);
    return true;
  }
  return false;
}

void AdsSdk::EndShow(Unit& unit, bool rewarded) {
  // Kept apart from the unit: a listener may show the unit's next ad.
  endedAd = unit.onScreen;
  const AdInfo& info = endedAd;
  // The reward is announced before Hidden, and only for the rewarded format when the watch time
  // ran out.
  if (info.format == AdFormat::Rewarded && rewarded) {
    BeginTrace("reward", info.format, info.adUnitId)
        .Text("placement", info.placement)
        .Text("label", TEST_REWARD.label)
        .Integer("amount", TEST_REWARD.amount);
    EndTrace();
    Callbacks(info.format).RewardReceived.Invoke(info, TEST_REWARD);
  }
  // Cleared between the two announcements: a Show asked for by a Hidden listener finds the screen
  // free, while one asked for on the reward is still refused.
  unit.showing = false;
  BeginTrace("hidden", info.format, info.adUnitId).Text("placement", info.placement);
  EndTrace();
  Callbacks(info.format).Hidden.Invoke(info);
}

// --- banner ------------------------------------------------------------------------

void AdsSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // Creating a banner twice only moves it; its ad, visibility and running refresh stay as they
  // are.
  if (banners.count(adUnitId)) return SetBannerPosition(adUnitId, position);
  BannerUnit* made = nullptr;
  // The first banner takes the entry prepared by the constructor, whose key already has room for a
  // valid id. Later banners find it empty and get an entry of their own.
  if (!spareBanner.empty()) {
    spareBanner.key() = adUnitId;
    // The insertion cannot meet an existing key, since the test at the top has returned for one.
    made = &banners.insert(std::move(spareBanner)).position->second;
  } else {
    made = &banners[adUnitId];
  }
  BannerUnit& banner = *made;
  banner.state.position = position;
  // A fresh number for each creation: a load still pending for a destroyed banner finds no match,
  // even if the same id was created again.
  banner.generation = ++bannerGenerations;
  BeginTrace("bannerCreated", AdFormat::Banner, adUnitId).Text("position", BannerPositionName(position));
  EndTrace();
  ScheduleBannerLoad(adUnitId, loadSeconds);
}

// CreateBanner starts the first load and each finished load schedules the next, so one load is
// pending per banner until it is destroyed.
void AdsSdk::ScheduleBannerLoad(const std::string& adUnitId, double seconds) {
  const auto it = banners.find(adUnitId);
  if (it == banners.end()) return;
  // The answer names the banner by its generation alone: it fits the answer's own storage.
  Later(seconds, [this, generation = it->second.generation] { FinishBannerLoad(generation); });
}

void AdsSdk::FinishBannerLoad(std::uint64_t generation) {
  const auto it = std::find_if(banners.begin(), banners.end(),
                               [generation](const auto& entry) { return entry.second.generation == generation; });
  if (it == banners.end()) return;  // destroyed (or created again) meanwhile
  const std::string& adUnitId = it->first;
  // Scheduled before the outcome is known, so a failed load is tried again as well. With a load
  // time of 1 s and a refresh of 30 s, loads finish after about 1, 31 and 61 s.
  ScheduleBannerLoad(adUnitId, bannerRefreshSeconds);  // banners refresh on their own

  // Points at one of the prepared errors. The chance of a fill is tested last, so a bad id or a
  // missing start takes nothing from the game's random stream.
  const AdError* error = nullptr;
  if (!ValidAdUnitId(adUnitId))
    error = &INVALID_ID;
  else if (!IsInitialized())
    error = &NOT_INITIALIZED;
  else if (!Fills())
    error = &NO_FILL;
  if (error) {
    // A failed refresh keeps the ad that is on the banner.
    BeginTrace("loadFailed", AdFormat::Banner, adUnitId).Text("error", AdErrorCodeName(error->code));
    EndTrace();
    bannerLoaded.adUnitId = adUnitId;  // a listener may destroy the banner
    Callbacks(AdFormat::Banner).LoadFailed.Invoke(bannerLoaded.adUnitId, *error);
    return;
  }
  BannerUnit& banner = it->second;
  if (!banner.state.ad) banner.state.ad.emplace(std::move(spareBannerAd));  // takes the kept storage
  // Later refreshes draw over the same ad in place.
  DrawAd(*banner.state.ad, AdFormat::Banner, adUnitId);
  // Each newly loaded ad may pay again; if the banner is hidden, the payment waits for ShowBanner.
  banner.paid = false;
  BeginTrace("loaded", AdFormat::Banner, adUnitId)
      .Text("network", NETWORK_NAME)
      .Number("revenue", banner.state.ad->revenue);
  EndTrace();
  bannerLoaded = *banner.state.ad;  // a listener may destroy the banner
  Callbacks(AdFormat::Banner).Loaded.Invoke(bannerLoaded);
  // A listener may have shown (or destroyed) the banner.
  if (const auto again = banners.find(bannerLoaded.adUnitId); again != banners.end()) PayBanner(again->second);
}

// Called after a load and after a show, whichever completes the pair of visible and loaded. The
// `paid` mark limits it to one payment per ad, so hiding and showing the banner again pays nothing
// more.
void AdsSdk::PayBanner(BannerUnit& banner) {
  if (!banner.state.visible || !banner.state.ad || banner.paid) return;
  banner.paid = true;
  if (bannerPayCount == bannerPays.size()) {  // more payments in one frame than slots: rare, so copied
    Later(0.0, [this, info = *banner.state.ad] {
      BeginTrace("revenue", AdFormat::Banner, info.adUnitId)
          .Text("network", info.networkName)
          .Number("revenue", info.revenue);
      EndTrace();
      Callbacks(AdFormat::Banner).RevenuePaid.Invoke(info);
    });
    return;
  }
  // The slots form a ring: with 4 slots, the first at 3 and 2 in use, the next payment goes to (3
  // + 2) % 4 = 1. The slot holds a copy, so the payment is still reported if the banner is
  // destroyed before the answer runs.
  bannerPays[(bannerPayFirst + bannerPayCount++) % bannerPays.size()] = *banner.state.ad;
  // One answer is scheduled per filled slot, and each reports the oldest payment waiting.
  Later(0.0, [this] { PayNextBanner(); });
}

void AdsSdk::PayNextBanner() {
  if (bannerPayCount == 0) return;
  const AdInfo& info = bannerPays[bannerPayFirst];
  BeginTrace("revenue", AdFormat::Banner, info.adUnitId).Text("network", info.networkName).Number("revenue", info.revenue);
  EndTrace();
  Callbacks(AdFormat::Banner).RevenuePaid.Invoke(info);
  // Freed only now: a payment asked for by a listener takes another slot.
  bannerPayFirst = (bannerPayFirst + 1) % bannerPays.size();
  --bannerPayCount;
}

void AdsSdk::SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color) {
  const auto it = banners.find(adUnitId);
  if (it == banners.end()) {
    engine::Log::Error("ads package: SetBannerBackgroundColor: no banner was created for ad unit " + adUnitId);
    return;
  }
  // Checked before storing, so a malformed colour leaves the banner's present one in place.
  if (!ValidColor(color)) {
    engine::Log::Error("ads package: SetBannerBackgroundColor: \"" + color +
                       "\" is not a colour of the form #RRGGBB or #RRGGBBAA; the colour is kept");
    return;
  }
  it->second.state.backgroundColor = color;
  BeginTrace("bannerColor", AdFormat::Banner, adUnitId).Text("color", color);
  EndTrace();
}

void AdsSdk::SetBannerPosition(const std::string& adUnitId, BannerPosition position) {
  const auto it = banners.find(adUnitId);
  if (it == banners.end()) {
    engine::Log::Error("ads package: SetBannerPosition: no banner was created for ad unit " + adUnitId);
    return;
  }
  // Also reached from CreateBanner when the banner already exists.
  it->second.state.position = position;
  Trace("bannerPosition", AdFormat::Banner, adUnitId, {{"position", BannerPositionName(position)}});
}

void AdsSdk::ShowBanner(const std::string& adUnitId) {
  const auto it = banners.find(adUnitId);
  if (it == banners.end()) {
    engine::Log::Error("ads package: ShowBanner: no banner was created for ad unit " + adUnitId);
    return;
  }
  // A repeated show changes nothing and leaves no second line in the trace.
  if (it->second.state.visible) return;
  it->second.state.visible = true;
  BeginTrace("bannerShown", AdFormat::Banner, adUnitId);
  EndTrace();
  // Pays for an ad that was loaded while the banner was hidden; without one, the payment follows
  // the next successful load.
  PayBanner(it->second);
}

void AdsSdk::HideBanner(const std::string& adUnitId) {
  const auto it = banners.find(adUnitId);
  if (it == banners.end() || !it->second.state.visible) return;
  // Hiding does not stop the refresh: ads go on loading, but stay unpaid while the banner is
  // hidden.
  it->second.state.visible = false;
  Trace("bannerHidden", AdFormat::Banner, adUnitId);
}

void AdsSdk::DestroyBanner(const std::string& adUnitId) {
  // Erasing the entry is enough to end the refresh, because the pending load looks for its
  // generation and finds none.
  if (banners.erase(adUnitId) == 0) return;
  Trace("bannerDestroyed", AdFormat::Banner, adUnitId);
}

// Tells whether the banner was asked to be visible, even while no ad has loaded yet; BannerShowsAd
// also requires an ad.
bool AdsSdk::BannerVisible(const std::string& adUnitId) const {
  const auto it = banners.find(adUnitId);
  return it != banners.end() && it->second.state.visible;
}

std::optional<BannerState> AdsSdk::Banner(const std::string& adUnitId) const {
  const auto it = banners.find(adUnitId);
  if (it == banners.end()) return std::nullopt;
  // Returns a copy, so later refreshes do not change what the caller holds.
  return it->second.state;
}

bool AdsSdk::BannerShowsAd(const std::string& adUnitId) const {
  const auto it = banners.find(adUnitId);
  return it != banners.end() && it->second.state.visible && it->second.state.ad.has_value();
}

}  // namespace sdk
