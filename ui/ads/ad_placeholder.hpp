#pragma once

#include "engine/core/callback_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "sdk/ads_types.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

/// What a player sees of the advertising package: while a full-screen ad (rewarded video,
/// interstitial, app-open) is on screen, a card over the whole interface naming the format
/// and counting down the seconds of its watch time, with a close button on the formats a
/// player may skip; while the banner is visible with an ad on it, a strip at the bottom.
/// The card opens on the package's `Displayed` and closes on its `Hidden` (which comes
/// after a rewarded video's reward), never on a clock of its own, so what the player sees
/// is what the package does. Runs on real time, so it counts while the game is stopped.
/// Main thread only.
class AdPlaceholder final : public engine::Component {
 public:
  /// Authored parts; any may be empty.
  engine::Ref<engine::SceneObject> card;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> secondsText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::SceneObject> bannerStrip;
  /// The banner's ad unit; empty: read from the build settings when started.
  std::string bannerAdUnitId;

  /// Interstitials and app-open ads may be closed early; a rewarded video pays only when
  /// watched to its end, so it has no close button.
  static bool Closable(sdk::AdFormat format);
  /// The title of the card for `format` ("Rewarded video", "Advertisement", "App-open ad").
  static const char* Title(sdk::AdFormat format);

  /// The full-screen format on screen, or nothing.
  const std::optional<sdk::AdFormat>& Showing() const { return showing; }
  /// Whole seconds left of the ad on screen (rounded up, never below 0); 0 without one.
  int SecondsLeft() const;
  /// The player's close button: asks the package to close the skippable ad on screen.
  void CloseByPlayer();

 protected:
  void Created() override;
  void Started() override;
  void Frame() override;
  void Destroyed() override;

 private:
  void Open(const sdk::AdInfo& ad);
  void Shut(const sdk::AdInfo& ad);
  void ShowSeconds();
  void ShowBanner();

  std::vector<engine::Subscription> listening;
  std::optional<sdk::AdFormat> showing;
  double shownAt = 0.0;
  int shownSeconds = -1;
};
