/*
 * Stands in for the ads on screen: a card with a title and a countdown for full-screen ads, and a
 * strip for the banner. The card follows the SDK's Displayed and Hidden callbacks, which lead to
 * Open and Shut, while the strip is polled every frame. `showing` holds the format on the card and
 * is empty when there is none; the countdown and the close button both depend on it.
 */
#include "ui/ads/ad_placeholder.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads_sdk.hpp"
#include "services/ads_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The banner is left out because ShowBanner polls for it.
constexpr sdk::AdFormat FULL_SCREEN[] = {sdk::AdFormat::Rewarded, sdk::AdFormat::Interstitial,
                                         sdk::AdFormat::AppOpen};

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  // Does nothing for an object that is gone or already in the wanted state, so it can be called
  // every frame.
  if (engine::SceneObject* o = object.Get(); o && o->IsOn() != on) o->SetOn(on);
}

}  // namespace

bool AdPlaceholder::Closable(sdk::AdFormat format) {
  return format == sdk::AdFormat::Interstitial || format == sdk::AdFormat::AppOpen;
}

const char* AdPlaceholder::Title(sdk::AdFormat format) {
  switch (format) {
    case sdk::AdFormat::Rewarded: return "Rewarded video";
    case sdk::AdFormat::Interstitial: return "Advertisement";
    case sdk::AdFormat::AppOpen: return "App-open ad";
    case sdk::AdFormat::Banner: break;
  }
  return "Advertisement";
}

void AdPlaceholder::Created() {
  sdk::AdsSdk& ads = sdk::AdsSdk::Of(GetEngine());
  for (const sdk::AdFormat format : FULL_SCREEN) {
    sdk::AdsSdk::FormatCallbacks& on = ads.Callbacks(format);
    // The callbacks capture `this`, so the subscriptions are kept in `listening` for Destroyed to
    // drop.
    listening.push_back(on.Displayed.Subscribe([this](const sdk::AdInfo& ad) { Open(ad); }));
    listening.push_back(on.Hidden.Subscribe([this](const sdk::AdInfo& ad) { Shut(ad); }));
  }
  if (engine::Button* close = closeButton.Get())
    listening.push_back(close->OnClick().Subscribe([this] { CloseByPlayer(); }));
  SetOn(card, false);
  SetOn(bannerStrip, false);
}

void AdPlaceholder::Started() {
  // An id that is already set wins over the build setting. If the setting cannot be read the id
  // stays empty, and ShowBanner then leaves the strip off.
  if (!bannerAdUnitId.empty()) return;
  try {
    bannerAdUnitId = GetEngine().GetBuildSettings().String(AdsManager::BANNER_UNIT_SETTING);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("AdPlaceholder: no banner strip: ") + e.what());
  }
}

void AdPlaceholder::Destroyed() { listening.clear(); }

void AdPlaceholder::Open(const sdk::AdInfo& ad) {
  showing = ad.format;
  shownAt = GetEngine().GetClock().RealTime();
  // SecondsLeft never returns less than 0, so -1 makes the ShowSeconds call below write the text
  // even if the last ad ended on the same number.
  shownSeconds = -1;
  if (engine::Text* title = titleText.Get()) title->SetText(Title(ad.format));
  if (engine::Button* close = closeButton.Get()) close->Object().SetOn(Closable(ad.format));
  SetOn(card, true);
  ShowSeconds();
}

void AdPlaceholder::Shut(const sdk::AdInfo& ad) {
  // A late Hidden for another format must not take down the card now showing.
  if (showing != ad.format) return;
  showing.reset();
  SetOn(card, false);
}

int AdPlaceholder::SecondsLeft() const {
  if (!showing) return 0;
  const double watch = sdk::AdsSdk::Of(GetEngine()).WatchSeconds();
  const double left = watch - (GetEngine().GetClock().RealTime() - shownAt);
  // Rounds up, so with 5 s to watch, 2.3 s in, 2.7 shows as 3. The tiny subtraction keeps a
  // rounding error such as 3.0000000001 from showing as 4, and past the end the result stays at 0.
  return std::max(0, static_cast<int>(std::ceil(left - 1e-9)));
}

void AdPlaceholder::CloseByPlayer() {
  if (!showing || !Closable(*showing)) return;
  // The card goes when the package answers that the ad is hidden.
  sdk::AdsSdk::Of(GetEngine()).Close(*showing);
}

void AdPlaceholder::Frame() {
  ShowSeconds();
  ShowBanner();
}

void AdPlaceholder::ShowSeconds() {
  if (!showing) return;
  const int left = SecondsLeft();
  // The text is set again only when the whole second changes, not every frame.
  if (left == shownSeconds) return;
  shownSeconds = left;
  if (engine::Text* seconds = secondsText.Get())
    seconds->SetText(left > 0 ? std::to_string(left) + " s left" : "Closing...");
}

void AdPlaceholder::ShowBanner() {
  if (bannerAdUnitId.empty()) return;
  SetOn(bannerStrip, sdk::AdsSdk::Of(GetEngine()).BannerShowsAd(bannerAdUnitId));
}
