#pragma once

#include "engine/core/handle.hpp"
#include "engine/render/texture.hpp"
#include "engine/tween/tween.hpp"
#include "framework/singleton.hpp"
#include "services/analytics_parameter.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
class UiRect;
}  // namespace engine
class EarnCoinFx;
class UserData;

/// The interface's helper for every screen: short toast lines over everything, coin
/// grants with flying coins, the handset's vibration, and the gate that every reward
/// paid for by a video goes through (a skip ticket when the player has one, otherwise
/// a rewarded video). A scene manager on the interface's root (`UIManager::I()`);
/// its animations run on the real clock. Main thread only.
class UIManager : public Quilnar::Singleton<UIManager> {
 public:
  /// Seconds the toast takes to appear.
  static constexpr float TOAST_TEXT_ANIM = 0.3f;
  /// Seconds the toast rises (and shows) in all, and its local Y from start to end.
  static constexpr float TOAST_SHOW_TIME = 1.2f;
  static constexpr float TOAST_START_Y = -900.0f;
  static constexpr float TOAST_END_Y = -700.0f;
  static constexpr std::string_view TOAST_LOG_COLOR = "#e807dd";
  static constexpr std::string_view NO_VIDEO_TEXT = "REWARD VIDEO NOT AVAILABLE";

  /// The medal pictures by rank index (the end-of-match reward panel reads them).
  std::vector<std::shared_ptr<engine::Texture>> iconOfRank;
  /// The toast label, inactive between toasts.
  engine::Ref<engine::Text> toastText;
  /// The flying coins of coin grants.
  engine::Ref<EarnCoinFx> earnCoinFx;
  /// The interface root's rectangle, taken when the manager is created.
  engine::Ref<engine::UiRect> rectTransform;
  /// Refreshes every reward button's video/ticket icon and the home screen's ticket
  /// count after a ticket is spent; wired when the scene is built. Unset, nothing refreshes.
  std::function<void()> refreshVideoAdsIcons;

  /// Shows `text` as a toast for 1.2 s; a toast still showing gives way at once.
  void ShowToastText(std::string text);
  /// Grants `number` coins with the reason `why`, with the flying coins and the coin
  /// sound. With `userData` (the caller's profile) the coins go to it and the caller
  /// saves; without, the live profile gets them and is saved. 0 or less does nothing.
  void AddCoinWithFx(std::int64_t number, std::string_view why, UserData* userData = nullptr);
  /// Vibrates the handset once when the player's vibration setting is on.
  static void Vibrate();
  /// The gate of every rewarded action. With a skip ticket: spends it (saved), runs
  /// `onComplete` before answering, logs "use_skip_ticket" and answers true. Otherwise
  /// shows a rewarded video with `why` and `additionalLogData` and answers true;
  /// `onComplete` then runs when the video pays. With neither, shows the toast
  /// "REWARD VIDEO NOT AVAILABLE" and answers false; `onComplete` never runs.
  bool CheckAndShowReward(std::function<void()> onComplete, std::string why,
                          std::vector<AnalyticsParameter> additionalLogData = {});

  /// The running toast animation (stale when none).
  engine::Tween ToastAnimation() const { return toastAnim; }

 protected:
  void Created() override;

 private:
  engine::Tween toastAnim;
};
