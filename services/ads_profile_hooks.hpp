#pragma once

#include <functional>

/// What the advertising rules need from the player's profile. The scene that builds the
/// `AdsManager` fills both in from the live profile.
struct AdsProfileHooks {
  /// The number of matches the player has started (the profile's `startGameCount`): the
  /// player's level for every ad rule. Called often; must not save or log.
  std::function<int()> startGameCount;
  /// Counts one more rewarded video watched to its reward (the profile's `adsCount` + 1)
  /// and saves the profile. Called once per rewarded video, a few frames after the reward.
  std::function<void()> countWatchedVideo;
};
