#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// The kinds of advertisement the mediation package serves.
enum class AdFormat {
  Rewarded = 0,      ///< a full-screen video that grants a reward when watched to its end
  Interstitial = 1,  ///< a full-screen ad between screens
  Banner = 2,        ///< a strip at an edge of the screen, refreshed on its own
  AppOpen = 3,       ///< a full-screen ad shown when the game opens or comes back
};

/// "rewarded", "interstitial", "banner", "appOpen": how the trace names a format.
std::string_view AdFormatName(AdFormat format);

/// Why a load or a display failed.
enum class AdErrorCode {
  NoFill = 0,           ///< no network had an ad to serve
  NotInitialized = 1,   ///< the package was not (or could not be) initialised
  InvalidAdUnitId = 2,  ///< the ad unit identifier is not 16 hexadecimal digits
  AdNotReady = 3,       ///< a show was asked for while no ad of that unit was loaded
  AlreadyShowing = 4,   ///< a full-screen ad is on screen already
  DisplayFailed = 5,    ///< the loaded ad could not be played (it is used up)
};

/// "NoFill", "NotInitialized", ...: the enumerator's name.
std::string_view AdErrorCodeName(AdErrorCode code);

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

/// One advertisement as the callbacks describe it.
struct AdInfo {
  AdFormat format = AdFormat::Rewarded;
  std::string adUnitId;
  /// The network that served the ad; in test mode always "test".
  std::string networkName;
  /// The placement given to `Show` (empty for banners and loads).
  std::string placement;
  /// What the ad pays when shown, in US dollars.
  double revenue = 0.0;
};

/// What a rewarded video grants, as configured for the ad unit.
struct AdReward {
  std::string label;
  int amount = 0;
};

/// Where a banner sits on the screen.
enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  CenterLeft = 3,
  Center = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

/// "TopLeft", ..., "BottomRight": the enumerator's name.
std::string_view BannerPositionName(BannerPosition position);

/// A banner as the package holds it: for the renderer and for tests.
struct BannerState {
  BannerPosition position = BannerPosition::BottomCenter;
  /// "#RRGGBB" or "#RRGGBBAA", drawn behind the ad.
  std::string backgroundColor = "#00000000";
  /// Shown by the game (whether or not an ad is loaded yet).
  bool visible = false;
  /// The ad on it now, once one has loaded.
  std::optional<AdInfo> ad;
};

/// What the package reports once it is initialised.
struct AdsSdkConfiguration {
  /// Ads come from the test network and pay nothing real.
  bool testMode = true;
};

}  // namespace sdk
