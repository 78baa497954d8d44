/*
 * Shows the daily reward track and pays out its next step. The profile holds the whole state,
 * namely the index of the next step and the time of the last claim, and the popup redraws itself
 * from it. The plain claim and the one behind a reward video end in the same method, which grants
 * the reward, advances the index, stamps the time, saves, and then refreshes the views that depend
 * on it.
 */
#include "ui/meta/daily_reward_popup.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "framework/local_clock.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "services/remote_keys.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/daily_reward_unit.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/meta/my_const.hpp"
#include "ui/home/skill_number_info.hpp"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

// Zero-based, so this is day 8, which repeats for every later claim.
constexpr std::int32_t LAST_STEP = 7;
// Days 1 to 5 offer the double reward; day 6 on offers the extra coins.
constexpr std::int32_t FIRST_EXTRA_COIN_STEP = 5;
constexpr std::int64_t EXTRA_COINS = 1000;

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* found = object.Get()) found->SetOn(on);
}

}  // namespace

DailyRewardPopup::Reward DailyRewardPopup::StepReward(std::int32_t step, bool withBonus) {
  const std::int32_t times = withBonus ? 2 : 1;
  Reward reward;
  // A negative index is treated as the first day. With the bonus, step 2 gives 4 Magnet charges
  // instead of 2, and step 5 gives the effect plus 1000 coins.
  switch (std::max(step, 0)) {
    case 0: reward.skill = SkillType::Shield, reward.skillCount = 2 * times; break;
    case 1: reward.coins = 500 * times; break;
    case 2: reward.skill = SkillType::Magnet, reward.skillCount = 2 * times; break;
    case 3: reward.skill = SkillType::Hammer, reward.skillCount = 2 * times; break;
    case 4: reward.coins = 1000 * times; break;
    case 5: reward.fxId = MyConst::DAILY_REWARD_FX_ID, reward.coins = withBonus ? EXTRA_COINS : 0; break;
    case 6: reward.skinId = MyConst::DAILY_REWARD_SKIN_ID, reward.coins = withBonus ? EXTRA_COINS : 0; break;
    // Doubling 1000 equals adding the extra 1000, so the extra-coin offer holds here too.
    default: reward.coins = 1000 * times; break;
  }
  return reward;
}

bool DailyRewardPopup::CanClaim(const UserData& profile) {
  // Strictly more than the wait: at exactly that many hours the claim is still closed.
  return profile.DailyOffsetTime() > std::chrono::hours(CLAIM_WAIT_HOURS);
}

std::int64_t DailyRewardPopup::ShowOnLevel() {
  return AnalyticsManager::GetRemoteValue(RemoteKeys::SHOW_DAILY_REWARD_ON_LEVEL);
}

void DailyRewardPopup::Show() {
  ScaleFromButtonPopup::Show();
  Refresh();
}

void DailyRewardPopup::Close(bool withAnim) {
  ScaleFromButtonPopup::Close(withAnim);
  // A claim may have been made while the popup was open, so the red dots are brought up to date on
  // closing.
  MetaLinks::Call(&MetaLinks::RefreshRedDots);
}

void DailyRewardPopup::Refresh() {
  const UserData& profile = UserData::Cache();
  const bool can = CanClaim(profile);
  // Clamped so that a damaged or very large index still maps onto the track. With index 3, units 0
  // to 2 are claimed and unit 3 is highlighted if a claim is open.
  const std::int32_t count = std::clamp(profile.dailyIndex, 0, LAST_STEP);
  engine::Log::Info("claimTime=" + std::to_string(profile.claimDaily) + ", canClaim=" + (can ? "True" : "False") +
                    ", activeIndex=" + std::to_string(count));
  for (std::size_t i = 0; i < units.size() && i < LAST_STEP; ++i) {
    DailyRewardUnit* unit = units[i].Get();
    if (!unit) continue;
    const auto index = static_cast<std::int32_t>(i);
    unit->SetHighlight(index == count && can);
    unit->SetClaimed(index < count);
  }
  if (units.size() > LAST_STEP)
    if (DailyRewardUnit* day8 = units[LAST_STEP].Get()) {
      // The eighth unit appears only once the first seven steps are claimed, at index 7 or more.
      day8->Object().SetOn(profile.dailyIndex > LAST_STEP - 1);
      day8->SetHighlight(can);
    }
  if (engine::Text* label = day8Text.Get()) label->SetText(can ? "Today" : "Tomorrow");
  for (const auto& button : claimButtons)
    if (engine::Button* found = button.Get()) found->SetInteractable(can);
  SetOn(claimX2, count < FIRST_EXTRA_COIN_STEP);
  SetOn(claimWithCoin, count >= FIRST_EXTRA_COIN_STEP);
}

void DailyRewardPopup::ClaimWithRewardVideo() {
  // Checked before the video, so that the player does not watch one for a claim that would be
  // refused.
  if (!CanClaim(UserData::Cache())) return;
  UIManager* ui = UIManager::I();
  if (!ui) return;
  const engine::Ref<DailyRewardPopup> self(this);
  ui->CheckAndShowReward(
      [self] {
        if (DailyRewardPopup* popup = self.Get()) popup->ClaimReward(true);
      },
      "ClaimDailyReward");
}

void DailyRewardPopup::ClaimReward(bool withBonus) {
  UserData& profile = UserData::Cache();
  // Checked again because the video's callback arrives later, when the state may have changed.
  if (!CanClaim(profile)) return;
  // The step is kept apart because the index moves on below, while the event must still report the
  // day just claimed.
  const std::int32_t step = std::max(profile.dailyIndex, 0);
  const Reward reward = StepReward(step, withBonus);
  if (reward.skill) profile.AddSkillNumber(*reward.skill, reward.skillCount);
  if (reward.fxId > 0) profile.SetOwnedFx(reward.fxId);
  if (reward.skinId > 0) profile.SetOwnedSkin(reward.skinId, true);
  if (reward.coins > 0) {
    // The coins go through one branch only, so they are still granted when there is no UI manager
    // to animate them.
    if (UIManager* ui = UIManager::I())
      ui->AddCoinWithFx(reward.coins, CoinReason::DAILY_REWARD, &profile);
    else
      profile.AddCoin(reward.coins, CoinReason::DAILY_REWARD);
  }
  // A damaged record may hold the largest count: it stays there rather than wrapping round.
  profile.dailyIndex = step < std::numeric_limits<std::int32_t>::max() ? step + 1 : step;
  // The index and the time are both set before the save, so the record on disk never has the
  // reward without its claim time.
  profile.claimDaily = Quilnar::LocalClock::Now().Ticks();
  profile.Save();

  Refresh();
  SkillNumberInfo::RefreshAll();
  AnalyticsManager::LogEvent("claim_daily_reward", {{"level", profile.startGameCount},
                                                    {"bonus", AnalyticsManager::TextBool(withBonus)},
                                                    {"day", std::min(step, LAST_STEP) + 1}});
}
