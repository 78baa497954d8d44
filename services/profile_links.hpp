#pragma once

#include "services/ads_profile_hooks.hpp"

/// Connects the player profile, which sits below the services and cannot call them,
/// to the services that act on it. The scene calls these once at start-up.
class ProfileLinks {
 public:
  /// Sends the profile's analytics events (coin changes and the like) through
  /// `AnalyticsManager`, parameters in the profile's order and types.
  static void ConnectAnalytics();
  /// The profile's level (`startGameCount`) and watched-video counter, for `AdsManager`.
  static AdsProfileHooks ForAds();
};
