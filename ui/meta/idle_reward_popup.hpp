#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "ui/framework/scale_from_button_popup.hpp"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}
class UserData;

/// The idle reward: coins that pile up while the player is away, 120 an hour up to
/// `REWARD` after `MAX_IDLE_HOUR` hours, measured on the local clock from the last claim.
/// A video triples them. Opened from its home button (`ShowBP<IdleRewardPopup>()`).
class IdleRewardPopup : public ScaleFromButtonPopup {
 public:
  static constexpr std::int64_t VIDEO_REWARD_RATIO = 3;
  static constexpr std::int64_t REWARD = 240;
  static constexpr double MAX_IDLE_HOUR = 2.0;
  /// Hours away (strictly more) before the home button shows its red dot.
  static constexpr std::int64_t RED_DOT_HOURS = 1;

  /// Time away (capped), coins waiting, coins a minute.
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Text> rewardNumber;
  engine::Ref<engine::Text> rewardSpeed;

  /// True when more than an hour has passed since the last claim.
  static bool ShowRedDot(const UserData& profile);
  /// Coins waiting: ceiling(min(hours away / 2, 1) × 240); 0 or less when the clock was set back.
  static std::int64_t GetReward(const UserData& profile);
  /// The time away capped at two hours, as "hh:mm:ss".
  static std::string TimeAwayText(const UserData& profile);

  void Show() override;
  using Popup::Close;
  void Close(bool withAnim) override;
  /// Button actions.
  void Claim() { Claim(false); }
  void ClaimWithRewardVideo();
  /// Grants the coins (three times with the video), restarts the idle clock, saves and closes.
  void Claim(bool withVideo);

 private:
  engine::Routine UpdateEverySecond();
  void UpdateLabels();
};
