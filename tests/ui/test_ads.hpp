#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "sdk/ads_sdk.hpp"
#include "services/ads_manager.hpp"

namespace test {

/// Quick test ads for a suite's engine: the stand-in initialises and loads in 0.1 s and a
/// video pays 1 s after it is shown; `fill` 0 means no video ever loads. Adds the ads
/// manager with a profile that never reads a streak; the caller lets the time pass.
inline AdsManager& AddTestAds(engine::Engine& engine, double fill) {
  sdk::AdsSdk& ads = sdk::AdsSdk::Of(engine);
  ads.SetInitSeconds(0.1);
  ads.SetLoadSeconds(0.1);
  ads.SetWatchSeconds(1.0);
  ads.SetFillRate(fill);
  AdsManager& manager = engine.GetScene().CreateObject("AdsManager").Add<AdsManager>();
  manager.SetProfileHooks({[] { return 0; }, [] {}});
  return manager;
}

}  // namespace test
