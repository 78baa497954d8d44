/*
 * Runs the paid second chance after a lost match. `Init` starts either the countdown or the
 * free-ticket offer, and the panel is left by one of two ways: `OnRevivePaid`, which closes the
 * popup and resumes the match, or `NoThanksClick`, which has the popup replace this panel with the
 * reward. Both stop the countdown first, so that it cannot decline after the player has answered.
 * Callbacks that may come late hold a `Ref` to the panel and do nothing once it is gone.
 */
#include "ui/endgame/end_game_revive_group.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/remote_keys.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/framework/ui_manager.hpp"

#include <string>

using engine::TweenClock;

namespace {

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.Get()) o->SetOn(on);
}

// A rewarded video is on screen: the countdown waits for it, so that a revive paid
// after it cannot come once the panel has already declined.
bool VideoPending() {
  const AdsManager* ads = AdsManager::I();
  return ads && ads->RewardPending();
}

}  // namespace

void EndGameReviveGroup::Created() {
  const engine::Ref<EndGameReviveGroup> self(this);
  // The inner callback copies `self`; the outer lambda's reference is to a local that ends with
  // `Created`.
  const auto wire = [&self](const engine::Ref<engine::Button>& button, void (EndGameReviveGroup::*action)()) {
    if (engine::Button* b = button.Get())
      UiClick::Listen(*b, [self, action] {
        if (EndGameReviveGroup* group = self.Get()) (group->*action)();
      });
  };
  wire(reviveButton, &EndGameReviveGroup::ReviveClick);
  wire(noThanksButton, &EndGameReviveGroup::NoThanksClick);
  wire(claimTicketButton, &EndGameReviveGroup::ClaimRewardTicketClick);
}

void EndGameReviveGroup::Init(EndGamePopup& popup) {
  endGamePopup = popup;
  const GameManager* gm = GameManager::I();
  // Fixed here for the panel's life: it picks the button's text now and the match call in
  // `OnRevivePaid` later.
  isRevive = gm && gm->Stage == GameState::Die;
  if (engine::Text* label = reviveButtonText.Get())
    label->SetText(isRevive ? std::string("Revive") : "+" + std::to_string(gm && gm->Setting ? gm->Setting->extraTime : 0) + "s");
  if (engine::Text* count = reviveCountText.Get()) {
    // Without a match this counts as infinite, which also keeps the null `gm` out of the text
    // below. With a maximum of 3 and 1 used, the label reads "2/3".
    const bool infinite = !gm || gm->InfiniteRevive();
    count->Object().SetOn(!infinite);
    if (!infinite)
      count->SetText(std::to_string(gm->maxReviveCount - gm->useReviveCount) + "/" + std::to_string(gm->maxReviveCount));
  }
  if (engine::Button* decline = noThanksButton.Get()) decline->Object().SetOn(false);
  SetOn(skipTicketTutorial, false);

  const UserData& user = UserData::Cache();
  // Taking the tickets sets `trialTicket`, so the offer does not come back after that.
  const bool offerTickets =
      user.deadCount >= AnalyticsManager::GetRemoteValue(RemoteKeys::SHOW_TICKET_ON_DEAD) && !user.trialTicket;
  SetOn(skipTicketReward, offerTickets);
  if (offerTickets) {
    // Scaled to nothing rather than switched off, since `ClaimRewardTicketClick` grows it back to
    // full size. Returning here skips the countdown, and with it the decline button that only
    // `CountDown` shows.
    if (engine::SceneObject* main = reviveMain.Get()) main->GetTransform().SetLocalScale(glm::vec3(0.0f));
    return;
  }
  countDownRoutine = StartRoutine(CountDown());
}

engine::Routine EndGameReviveGroup::CountDown() {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  if (engine::Image* ring = countdownCircle.Get()) {
    ring->SetFillAmount(1.0f);
    circleAnim = engine::FillTo(*ring, 0.0f, static_cast<float>(COUNT_DOWN_TIME))
                     .From(1.0f)
                     .Eased(engine::Ease::Linear)
                     .RunOn(TweenClock::Real);
  }
  // Steps on a steady cadence from the start, so that frame boundaries do not add up.
  double next = GetEngine().GetClock().RealTime();
  // Ten readings, 9 to 0, of one second each: without a video the panel declines after about 10 s,
  // and the decline button comes after about 2 s.
  for (counter = COUNT_DOWN_TIME; counter >= 0; --counter) {
    if (engine::Text* label = countdownText.Get()) label->SetText(std::to_string(counter));
    // Agrees with the running tween: at reading 6, three of the nine seconds are gone and 6/9 of
    // the ring is left.
    if (engine::Image* ring = countdownCircle.Get())
      ring->SetFillAmount(static_cast<float>(counter) / static_cast<float>(COUNT_DOWN_TIME));
    if (counter == SHOW_NO_THANKS_AT)
      if (engine::Button* decline = noThanksButton.Get()) {
        decline->Object().SetOn(true);
        tweens.ScaleTo(decline->Object(), 1.0f, ANIM_TIME).From(0.0f).RunOn(TweenClock::Real);
      }
    // The target moves on from the previous target, not from the wake-up time, so a frame that
    // comes late does not delay the later steps.
    next += 1.0;
    co_await engine::UntilRealTime{next};
    if (VideoPending()) {
      circleAnim.Pause();
      const engine::WhileTrue video{VideoPending};
      co_await video;
      circleAnim.Play();
      // Restarts the cadence from now. With the old target, a 20 s video would leave the next
      // steps already due, and the remaining count would rush through.
      next = GetEngine().GetClock().RealTime();
    }
  }
  // Dropped before declining, because `NoThanksClick` calls `StopCountdown`, which would otherwise
  // stop the very routine that is making the call.
  countDownRoutine = {};
  NoThanksClick();
}

// The ring's tween runs apart from the routine, so both have to be ended.
void EndGameReviveGroup::StopCountdown() {
  countDownRoutine.Stop();
  countDownRoutine = {};
  circleAnim.Kill(false);
}

void EndGameReviveGroup::ReviveClick() {
  UIManager* ui = UIManager::I();
  const GameManager* gm = GameManager::I();
  if (!ui || !gm) {
    engine::Log::Error("EndGameReviveGroup.ReviveClick without the interface or the match");
    return;
  }
  const engine::Ref<EndGameReviveGroup> self(this);
  // Paid later by a video, the panel may be gone by then: nothing is revived.
  ui->CheckAndShowReward(
      [self] {
        if (EndGameReviveGroup* group = self.Get()) group->OnRevivePaid();
      },
      "Revive" + std::string(GameModeName(gm->Mode)));
}

void EndGameReviveGroup::OnRevivePaid() {
  SetOn(skipTicketTutorial, false);
  StopCountdown();
  // Closed before the match goes on, so that an end that the revive brings at once (the
  // last opponent died while the player was dead) opens a popup of its own.
  if (EndGamePopup* popup = endGamePopup.Get()) popup->Close(false);
  GameManager* gm = GameManager::I();
  if (!gm) return;
  if (isRevive)
    gm->Revive();
  else
    gm->AddTime();
}

// `ShowPopup` switches this panel off and destroys it, so nothing here should use the panel after
// that call.
void EndGameReviveGroup::NoThanksClick() {
  StopCountdown();
  if (EndGamePopup* popup = endGamePopup.Get()) popup->ShowPopup(false);
}

void EndGameReviveGroup::ClaimRewardTicketClick() {
  UserData& user = UserData::Cache();
  // The tickets are granted and saved once; a repeated press only refreshes the display.
  if (!user.trialTicket) {
    user.skipTicket += static_cast<std::int32_t>(AnalyticsManager::GetRemoteValue(RemoteKeys::FREE_TICKET_NUMBER));
    user.trialTicket = true;
    user.Save();
  }
  if (const UIManager* ui = UIManager::I(); ui && ui->refreshVideoAdsIcons) ui->refreshVideoAdsIcons();
  SetOn(skipTicketReward, false);
  SetOn(skipTicketTutorial, true);
  if (engine::SceneObject* main = reviveMain.Get())
    engine::TweenSystem::Of(GetEngine()).ScaleTo(*main, 1.0f, ANIM_TIME).RunOn(TweenClock::Real);
}
