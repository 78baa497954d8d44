/*
 * Runs a prize wheel whose result is fixed before it starts turning. A click spins at once when
 * the free spin is due, otherwise after the UI manager's reward callback. Spin picks the segment
 * and starts a coroutine that turns the wheel, waits for it to stop, then pays, stamps the time
 * and saves. The spinning flag, the routine handle and the tween handle describe one running spin
 * and are reset together when the popup closes.
 */
#include "ui/meta/spin_popup.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "profile/accessibility_settings.hpp"
#include "engine/ui/image.hpp"
#include "framework/local_clock.hpp"
#include "framework/utils.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/home/skill_number_info.hpp"

#include <chrono>
#include <cmath>

namespace {

// Without a UI manager the coins go straight into the profile, so the grant does not depend on the
// UI being up.
void GrantCoins(UserData& profile, std::int64_t coins) {
  if (UIManager* ui = UIManager::I())
    ui->AddCoinWithFx(coins, CoinReason::LUCKY_WHEEL, &profile);
  else
    profile.AddCoin(coins, CoinReason::LUCKY_WHEEL);
}

}  // namespace

bool SpinPopup::CanSpinFree(const UserData& profile) {
  // Strictly more: at exactly 23 hours the spin still costs a video.
  return profile.SpinOffsetTime() > std::chrono::hours(FREE_SPIN_HOURS);
}

// For example, startZ 10 and extra 100 give 1550 degrees; 1550 / 45 is 34.4, rounded to 34, and 34
// % 8 is segment 2.
int SpinPopup::RewardIndex(float startZ, int extra, int segments) {
  const double target = static_cast<double>(startZ) + EXTRA_TURNS_DEGREES + extra;
  // Nearest whole number, an exact half to the even neighbour (the default rounding mode).
  const auto nearest = static_cast<long long>(std::nearbyint(target / SEGMENT_DEGREES));
  const long long count = segments > 0 ? segments : 1;
  // Adding count before the second remainder keeps the index non-negative even for a negative
  // angle.
  return static_cast<int>(((nearest % count) + count) % count);
}

void SpinPopup::GrantReward(UserData& profile, int index) {
  switch (index) {
    case 0: profile.AddSkillNumber(SkillType::Hammer, 2); break;
    case 1: GrantCoins(profile, 900); break;
    case 2: profile.AddSkillNumber(SkillType::Hammer, 1); break;
    case 3: GrantCoins(profile, 600); break;
    case 4: profile.AddSkillNumber(SkillType::Magnet, 2); break;
    case 5: GrantCoins(profile, 400); break;
    case 6: profile.AddSkillNumber(SkillType::Shield, 2); break;
    // Takes segment 7 and also any index outside 0 to 6.
    default: GrantCoins(profile, 200); break;
  }
}

void SpinPopup::Show() {
  ScaleFromButtonPopup::Show();
  Refresh();
}

void SpinPopup::Close(bool withAnim) {
  // The reward is paid only when the wheel stops with the popup open.
  if (IsOpen()) StopSpin();
  ScaleFromButtonPopup::Close(withAnim);
  MetaLinks::Call(&MetaLinks::RefreshRedDots);
}

void SpinPopup::Refresh() {
  const bool free = CanSpinFree(UserData::Cache());
  if (engine::SceneObject* icon = videoIcon.Get()) icon->SetOn(!free);
  if (engine::Image* background = spinBtnBackground.Get())
    background->SetPicture(free ? freeBackground : videoBackground);
}

void SpinPopup::OnSpinClick() {
  if (spinning) return;
  if (CanSpinFree(UserData::Cache())) {
    Spin();
    return;
  }
  UIManager* ui = UIManager::I();
  if (!ui) return;
  // The callback may run after the popup is gone, so it holds a handle and looks the popup up
  // again instead of capturing this.
  const engine::Ref<SpinPopup> self(this);
  ui->CheckAndShowReward(
      [self] {
        if (SpinPopup* popup = self.Get()) popup->Spin();
      },
      "LuckyWheel");
}

void SpinPopup::Spin() {
  engine::SceneObject* turning = wheel.Get();
  // Checked again here because the reward callback arrives later than the click that passed the
  // same test.
  if (spinning || !turning) return;
  const int extra = GetEngine().GameRandom().Between(1, MAX_EXTRA_DEGREES);
  glm::vec3 angles = turning->GetTransform().LocalAngles();
  // Bringing the angles back into one turn keeps Z from growing by at least 1440 degrees with
  // every spin.
  for (int axis = 0; axis < 3; ++axis) angles[axis] = Quilnar::Utils::Clamp0360(angles[axis]);
  turning->GetTransform().SetLocalAngles(angles);
  const int count = rewardObjs.empty() ? SEGMENT_COUNT : static_cast<int>(rewardObjs.size());
  const int index = RewardIndex(angles.z, extra, count);
  const glm::vec3 target{angles.x, angles.y, angles.z + EXTRA_TURNS_DEGREES + static_cast<float>(extra)};
  spinning = true;
  spinRoutine = StartRoutine(SpinRoutine(target, index));
}

void SpinPopup::StopSpin() {
  // The routine stops before the tween is killed: it waits for the tween to become inactive, and a
  // kill would otherwise look like a finished turn and could pay.
  spinRoutine.Stop();
  turnAnim.Kill(false);
  spinning = false;
}

engine::Routine SpinPopup::SpinRoutine(glm::vec3 target, int index) {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  engine::SceneObject& turning = *wheel;
  const float distance = target.z - turning.GetTransform().LocalAngles().z;
  // The duration follows the distance: 1440 plus an extra of 100 is 1540 degrees, about 2.85
  // seconds at 540 a second.
  turnAnim = tweens.RotateTo(turning, target, distance / TURN_SPEED, engine::Space::Local, engine::Turn::Full)
                           .Eased(engine::Ease::OutQuart)
                           .RunOn(engine::TweenClock::Real);
  const engine::Tween turn = turnAnim;
  const engine::UntilTrue stopped{[turn] { return !turn.IsActive(); }};
  co_await stopped;

  if (static_cast<std::size_t>(index) < rewardObjs.size())
    if (engine::SceneObject* won = rewardObjs[static_cast<std::size_t>(index)].Get(); won && !AccessibilitySettings::ReducedMotion())
      tweens.Shake(*won, SHAKE_TIME, {0.0f, 0.0f, 30.0f}, 10, 90.0f, true).RunOn(engine::TweenClock::Real);

  UserData& profile = UserData::Cache();
  GrantReward(profile, index);
  // Video spins are stamped too, so each completed spin restarts the 23-hour wait. The stamp
  // precedes Save and Refresh, so both see it.
  profile.spinTime = Quilnar::LocalClock::Now().Ticks();
  profile.Save();
  Refresh();
  SkillNumberInfo::RefreshAll();
  spinning = false;
}
