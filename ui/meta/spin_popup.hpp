#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/texture.hpp"
#include "engine/tween/tween.hpp"
#include "ui/framework/scale_from_button_popup.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class UserData;

/// The lucky wheel: one free spin per 23 hours on the local clock, any number more for
/// videos. Segment i of the wheel is centred at i × 45° of its Z turn and pays reward i.
/// The spin belongs to the popup: closing it before the wheel stops pays nothing and
/// leaves the wheel's clock as it was. Opened from its home button (`ShowBP<SpinPopup>()`).
class SpinPopup : public ScaleFromButtonPopup {
 public:
  static constexpr std::int64_t FREE_SPIN_HOURS = 23;
  static constexpr int SEGMENT_COUNT = 8;
  static constexpr float SEGMENT_DEGREES = 45.0f;
  /// Whole turns before the wheel stops, and its turning speed in degrees a second.
  static constexpr float EXTRA_TURNS_DEGREES = 1440.0f;
  static constexpr float TURN_SPEED = 540.0f;
  /// The extra turn is drawn in [1, MAX_EXTRA_DEGREES].
  static constexpr int MAX_EXTRA_DEGREES = 719;
  static constexpr float SHAKE_TIME = 0.5f;

  /// Shown when the spin costs a video.
  engine::Ref<engine::SceneObject> videoIcon;
  /// The spin button's picture, and its free and video looks.
  engine::Ref<engine::Image> spinBtnBackground;
  std::shared_ptr<engine::Texture> freeBackground;
  std::shared_ptr<engine::Texture> videoBackground;
  /// The wheel, turning about Z; the reward pictures on it in segment order.
  engine::Ref<engine::SceneObject> wheel;
  std::vector<engine::Ref<engine::SceneObject>> rewardObjs;

  /// True when more than 23 hours have passed since the last spin.
  static bool CanSpinFree(const UserData& profile);
  /// The segment a wheel resting at `startZ` degrees lands on after turning `extra`
  /// more degrees beyond the four whole turns (nearest segment, halves to even).
  static int RewardIndex(float startZ, int extra, int segments = SEGMENT_COUNT);
  /// Grants segment `index`'s reward into `profile` (coins with the flying coins).
  static void GrantReward(UserData& profile, int index);

  bool Spinning() const { return spinning; }

  void Show() override;
  using Popup::Close;
  void Close(bool withAnim) override;
  /// The video icon and the spin button's look from the live profile.
  void Refresh();
  /// Button action: a free spin at once, else one paid by the rewarded-action gate.
  /// Ignored while the wheel turns.
  void OnSpinClick();
  /// Draws the extra turn from the game's random stream and spins.
  void Spin();

 private:
  engine::Routine SpinRoutine(glm::vec3 target, int index);
  void StopSpin();
  bool spinning = false;
  engine::RoutineHandle spinRoutine;
  engine::Tween turnAnim;
};
