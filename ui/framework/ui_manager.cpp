/*
 * Serves the screens with toasts, coin grants, vibration and paid rewards. A new toast replaces
 * the old one through the shared toastAnim, and its label is switched off at the end. A reward is
 * tried first with a skip ticket, then with a rewarded video, and ends in a toast when neither can
 * be had.
 */
#include "ui/framework/ui_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "framework/log_utils.hpp"
#include "profile/setting_data.hpp"
#include "profile/user_data.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/audio_manager.hpp"
#include "ui/framework/earn_coin_fx.hpp"

#include <exception>

using engine::TweenClock;

void UIManager::Created() {
  Singleton<UIManager>::Created();
  // The base call can leave this object marked for destruction; such a manager looks nothing up.
  if (Object().IsDestroying()) return;
  rectTransform = Object().Find<engine::UiRect>();
}

void UIManager::ShowToastText(std::string text) {
  engine::Log::Info(Quilnar::LogUtils::GetTextWithColor("ToastText: ", TOAST_LOG_COLOR) + text);
  // Stopped before the label is reused, because the end of the old run would switch off the toast
  // now being shown.
  toastAnim.Kill(false);
  engine::Text* label = toastText.Get();
  if (!label) return;

  engine::SceneObject& toast = label->Object();
  toast.SetOn(true);
  toast.GetTransform().MoveLast();
  label->SetText(std::move(text));
  // Shown at the start values at once, so the old toast never flashes with the new text.
  label->SetOpacity(0.0f);
  glm::vec3 at = toast.GetTransform().LocalPosition();
  at.y = TOAST_START_Y;
  toast.GetTransform().SetLocalPosition(at);

  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  const engine::Ref<engine::SceneObject> shown(toast);
  // The fade and the rise start together: the text is fully opaque after 0.3 s, while y goes on
  // from -900 to -700 until 1.2 s, when the label is switched off.
  toastAnim = tweens.NewSequence()
                  .Then(engine::FadeTo(*label, 1.0f, TOAST_TEXT_ANIM).From(0.0f))
                  .With(tweens.MoveAxisTo(toast, engine::Axis::Y, TOAST_END_Y, TOAST_SHOW_TIME, engine::Space::Local)
                            .From(TOAST_START_Y)
                            .Eased(engine::Ease::OutQuad))
                  .RunOn(TweenClock::Real)
                  .BindTo(toast)
                  .WhenDone([shown] {
                    if (engine::SceneObject* done = shown.Get()) done->SetOn(false);
                  });
}

void UIManager::AddCoinWithFx(std::int64_t number, std::string_view why, UserData* userData) {
  if (number <= 0) return;
  if (userData) {
    userData->AddCoin(number, why);
  } else {
    UserData& profile = UserData::Cache();
    profile.AddCoin(number, why);
    profile.Save();
  }
  // The coins are already granted here, so a scene without the effect or the sound loses only the
  // show.
  if (EarnCoinFx* fx = earnCoinFx.Get()) fx->Play();
  if (const AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->rewardCoin);
}

void UIManager::Vibrate() {
  if (!engine::Engine::Exists() || !SettingData::VibrationEnable()) return;
  engine::Engine::Current().GetDevice().Vibrate();
}

bool UIManager::CheckAndShowReward(std::function<void()> onComplete, std::string why,
                                   std::vector<AnalyticsParameter> additionalLogData) {
  UserData& profile = UserData::Cache();
  if (profile.skipTicket > 0) {
    // Spent before the reward runs, so a callback that reads the cached profile finds the lower
    // count: 0 after the last ticket.
    --profile.skipTicket;
    profile.Save();
    // The ticket is spent and saved: a failing reward must not skip the refresh and the event.
    try {
      if (onComplete) onComplete();
    } catch (const std::exception& error) {
      engine::Log::Exception(error, "CheckAndShowReward " + why);
    }
    if (refreshVideoAdsIcons) refreshVideoAdsIcons();
    AnalyticsManager::LogEvent("use_skip_ticket", {{"why", why}});
    return true;
  }
  // The callback is given away in this call; nothing below needs it, since a refusal leads only to
  // the toast.
  if (AdsManager* ads = AdsManager::I())
    if (ads->ShowRewardedAd(std::move(onComplete), why, std::move(additionalLogData))) return true;
  ShowToastText(std::string(NO_VIDEO_TEXT));
  return false;
}
