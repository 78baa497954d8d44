#pragma once

#include "engine/core/handle.hpp"
#include "profile/skill_type.hpp"
#include "ui/framework/scale_from_button_popup.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class DailyRewardUnit;
class UserData;

/// The daily check-in: an eight-step ladder (days 1 to 7, then day 8 again and again),
/// one step per claim made more than 23 hours after the previous one on the local clock.
/// A claim paid by a video (the bonus) doubles the step's reward, or adds 1000 coins on
/// days 6 and 7. Opened from its home button (`PopupManager::ShowBP<DailyRewardPopup>()`).
class DailyRewardPopup : public ScaleFromButtonPopup {
 public:
  /// Hours that must have passed (strictly more) since the last claim.
  static constexpr std::int64_t CLAIM_WAIT_HOURS = 23;
  static constexpr int UNIT_COUNT = 8;

  /// The eight days in order.
  std::vector<engine::Ref<DailyRewardUnit>> units;
  /// Every claim button of the popup (pressable only while a claim is possible).
  std::vector<engine::Ref<engine::Button>> claimButtons;
  /// The double-reward video group (days 1 to 5) and the extra-coins one (day 6 on).
  engine::Ref<engine::SceneObject> claimX2;
  engine::Ref<engine::SceneObject> claimWithCoin;
  /// The eighth day's label: "Today" or "Tomorrow".
  engine::Ref<engine::Text> day8Text;

  /// What one step pays.
  struct Reward {
    std::int64_t coins = 0;
    std::optional<SkillType> skill;
    std::int32_t skillCount = 0;
    std::int32_t fxId = 0;    ///< 0: none
    std::int32_t skinId = 0;  ///< 0: none
  };
  /// The reward of ladder step `step` (below 0 counts as 0, 7 and above as day 8).
  static Reward StepReward(std::int32_t step, bool withBonus);
  /// True when more than 23 hours have passed since the profile's last claim (a new
  /// profile can always claim; a clock set back before the claim never can).
  static bool CanClaim(const UserData& profile);
  /// Matches started before the home screen opens this popup by itself (remote value).
  static std::int64_t ShowOnLevel();

  void Show() override;
  using Popup::Close;
  void Close(bool withAnim) override;
  /// Marks today, the days claimed, day 8's label and the buttons from the live profile.
  void Refresh();
  /// Button actions: claim plainly, or through the rewarded-action gate for the bonus.
  void Claim() { ClaimReward(false); }
  void ClaimWithRewardVideo();
  /// Grants today's step into the live profile, saves, logs "claim_daily_reward".
  /// Does nothing when no claim is possible.
  void ClaimReward(bool withBonus);
};
