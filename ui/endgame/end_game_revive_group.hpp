#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class EndGamePopup;

/// The revive panel of the end-of-match popup: one more life after a death ("Revive"), or
/// `extraTime` more seconds after a time-out ("+{0}s"), paid through the rewarded-action
/// gate (a skip ticket, else a video). A 9 s countdown on the real clock shows the decline
/// button when it reads 7 and declines by itself after "0" has shown for a second. A player
/// with enough deaths who never took the free skip tickets is offered them first, with no
/// countdown, so that the revive is paid with one of them. Main thread only.
class EndGameReviveGroup : public engine::Component {
 public:
  static constexpr float ANIM_TIME = 0.3f;
  /// Seconds of the countdown.
  static constexpr int COUNT_DOWN_TIME = 9;
  /// The counter's reading at which the decline button appears.
  static constexpr int SHOW_NO_THANKS_AT = 7;

  engine::Ref<engine::Button> reviveButton;
  engine::Ref<engine::Text> reviveButtonText;
  /// Remaining and maximum revives ("{0}/{1}"); hidden with infinite revives.
  engine::Ref<engine::Text> reviveCountText;
  engine::Ref<engine::Text> countdownText;
  /// The draining ring: its fill goes from 1 to 0 over the countdown.
  engine::Ref<engine::Image> countdownCircle;
  /// The decline button, hidden until the counter reads 7.
  engine::Ref<engine::Button> noThanksButton;
  /// The panel's main group (button, count, countdown).
  engine::Ref<engine::SceneObject> reviveMain;
  /// The free-ticket offer and its button.
  engine::Ref<engine::SceneObject> skipTicketReward;
  engine::Ref<engine::Button> claimTicketButton;
  /// The hint shown once the free tickets were taken.
  engine::Ref<engine::SceneObject> skipTicketTutorial;
  engine::Ref<EndGamePopup> endGamePopup;
  /// True when the match ended by death, false after a time-out.
  bool isRevive = false;

  /// Fills the panel from the match controller and the profile and starts the countdown
  /// (unless the free tickets are offered). Called by `popup` right after making it.
  void Init(EndGamePopup& popup);
  /// Button action: the revive through the gate with the reason "Revive" + the mode's
  /// name. Paid: the popup closes at once and the match is revived (or given more time).
  void ReviveClick();
  /// Button action (and the countdown's end): on to the reward panel.
  void NoThanksClick();
  /// Button action: the free skip tickets go to the profile; the revive is then theirs.
  void ClaimRewardTicketClick();

  /// The countdown's reading (9 … 0), and whether it runs.
  int Counter() const { return counter; }
  bool CountdownRunning() const { return countDownRoutine.IsRunning(); }

 protected:
  void Created() override;

 private:
  engine::Routine CountDown();
  void StopCountdown();
  void OnRevivePaid();

  engine::RoutineHandle countDownRoutine;
  engine::Tween circleAnim;
  int counter = COUNT_DOWN_TIME;
};
