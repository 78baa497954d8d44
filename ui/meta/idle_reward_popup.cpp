/*
 * Pays coins for the time since the last claim, in proportion up to a cap. The labels and the
 * grant use the same calculation on the live profile, so the popup shows what a plain claim would
 * pay at that moment. While open, a routine redraws the labels every second. A claim pays first,
 * then restarts the wait, saves and closes.
 */
#include "ui/meta/idle_reward_popup.hpp"

#include "engine/ui/text.hpp"
#include "framework/local_clock.hpp"
#include "framework/utils.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/meta_links.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// One second is 10,000,000 ticks, so this converts a raw tick count to hours.
constexpr double TICKS_PER_HOUR = 3600.0 * 10'000'000.0;
// 240 coins over two hours is 2 coins a minute.
constexpr const char* REWARD_SPEED_TEXT = "+2";

}  // namespace

bool IdleRewardPopup::ShowRedDot(const UserData& profile) {
  return profile.IdleOffsetTime() > std::chrono::hours(RED_DOT_HOURS);
}

// Rounds up after the cap: half an hour is a share of 0.25 and gives 60 coins, while a single
// second already gives 1. Only the top is capped, so a negative time away stays zero or negative.
std::int64_t IdleRewardPopup::GetReward(const UserData& profile) {
  const double hours = static_cast<double>(profile.IdleOffsetTime().count()) / TICKS_PER_HOUR;
  const double share = std::min(hours / MAX_IDLE_HOUR, 1.0);
  return static_cast<std::int64_t>(std::ceil(share * static_cast<double>(REWARD)));
}

// Clamped at both ends, unlike the reward: a clock set back reads 00:00:00, and 3661 seconds read
// 01:01:01.
std::string IdleRewardPopup::TimeAwayText(const UserData& profile) {
  using namespace std::chrono;
  const auto away = std::clamp(duration_cast<seconds>(profile.IdleOffsetTime()), seconds(0),
                               duration_cast<seconds>(hours(static_cast<int>(MAX_IDLE_HOUR))));
  const auto total = away.count();
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  return text;
}

void IdleRewardPopup::Show() {
  ScaleFromButtonPopup::Show();
  if (engine::Text* speed = rewardSpeed.Get()) speed->SetText(REWARD_SPEED_TEXT);
  StartRoutine(UpdateEverySecond());
}

void IdleRewardPopup::Close(bool withAnim) {
  ScaleFromButtonPopup::Close(withAnim);
  // The dots are read again on every close, claimed or not, since the wait may have restarted or
  // passed the hour meanwhile.
  MetaLinks::Call(&MetaLinks::RefreshRedDots);
}

engine::Routine IdleRewardPopup::UpdateEverySecond() {
  while (IsOpen()) {
    UpdateLabels();
    co_await engine::WaitRealSeconds{1.0};
  }
}

void IdleRewardPopup::UpdateLabels() {
  const UserData& profile = UserData::Cache();
  if (engine::Text* label = time.Get()) label->SetText(TimeAwayText(profile));
  if (engine::Text* label = rewardNumber.Get()) label->SetText(Quilnar::Utils::NumberToKMB(GetReward(profile)));
}

void IdleRewardPopup::ClaimWithRewardVideo() {
  UIManager* ui = UIManager::I();
  if (!ui) return;
  const engine::Ref<IdleRewardPopup> self(this);
  ui->CheckAndShowReward(
      [self] {
        if (IdleRewardPopup* popup = self.Get()) popup->Claim(true);
      },
      "ClaimIdleReward");
}

void IdleRewardPopup::Claim(bool withVideo) {
  UserData& profile = UserData::Cache();
  // Read before claimIdle moves, or the time away would be nearly zero. The ratio applies to the
  // rounded amount: 60 waiting coins become 180 with the video.
  const std::int64_t coins = GetReward(profile) * (withVideo ? VIDEO_REWARD_RATIO : 1);
  // A clock set back gives 0 or less, which the grant ignores; the claim still restarts the wait.
  if (UIManager* ui = UIManager::I())
    ui->AddCoinWithFx(coins, CoinReason::IDLE_REWARD, &profile);
  else if (coins > 0)
    profile.AddCoin(coins, CoinReason::IDLE_REWARD);
  profile.claimIdle = Quilnar::LocalClock::Now().Ticks();
  profile.Save();
  Close();
}
