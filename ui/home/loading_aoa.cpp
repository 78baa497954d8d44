/*
 * Runs the loading bar while the mode popup is opened once to warm up, then destroys its own
 * object. When no app-open ad can be shown, the bar simply fills in WAIT_TIME. Otherwise it creeps
 * towards full over WAIT_AOA_TIME until an ad is available, the time is up or the ads manager is
 * gone, and then fills the rest. Each of these paths ends in Finish.
 */
#include "ui/home/loading_aoa.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "services/ads_manager.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/home/select_mode_popup.hpp"

#include <algorithm>

void LoadingAOA::Started() {
  startedAt = GetEngine().GetClock().RealTime();
  StartRoutine(Run());
}

engine::Routine LoadingAOA::GrowFill(glm::vec2 from, glm::vec2 to, float duration) {
  engine::UiRect* fill = barFill.Get();
  if (!fill) co_return;
  fill->SetSize(from);
  engine::SizeTo(*fill, to, duration).Eased(engine::Ease::Linear).RunOn(engine::TweenClock::Real);
  co_await engine::WaitRealSeconds{duration};
  // The handle is asked again after the wait, as the bar may be gone; the exact size is set in
  // case the tween has not taken its last step.
  if (engine::UiRect* f = barFill.Get()) f->SetSize(to);
}

engine::Routine LoadingAOA::Run() {
  if (engine::SceneObject* panel = loadingPanel.Get()) panel->SetOn(true);
  engine::UiRect* frame = barFrame.Get();
  // Read before the frame is collapsed, since it is the target size of both frame and fill.
  const glm::vec2 full = frame ? frame->Size() : glm::vec2(0.0f);
  const glm::vec2 start{0.0f, full.y};
  if (frame) {
    frame->SetSize(start);
    engine::SizeTo(*frame, full, ANIM_TIME).RunOn(engine::TweenClock::Real);
  }
  if (engine::UiRect* fill = barFill.Get()) fill->SetSize(start);
  co_await engine::WaitRealSeconds{ANIM_TIME};
  // Not awaited, so the popup warms up while the bar goes on.
  StartRoutine(WarmUpModeSelection());

  AdsManager* ads = AdsManager::I();
  if (!ads || !ads->CanShowAOA()) {
    const engine::RoutineHandle grow = StartRoutine(GrowFill(start, full, WAIT_TIME));
    co_await grow;
    Finish(false);
    co_return;
  }
  const engine::Clock& clock = GetEngine().GetClock();
  const double t0 = clock.RealTime();
  double elapsed = 0.0;
  glm::vec2 shown = start;
  for (;;) {
    elapsed = clock.RealTime() - t0;
    const float t = std::clamp(static_cast<float>(elapsed / WAIT_AOA_TIME), 0.0f, 1.0f);
    shown = start + (full - start) * t;
    if (engine::UiRect* fill = barFill.Get()) fill->SetSize(shown);
    const AdsManager* current = AdsManager::I();
    if (elapsed >= WAIT_AOA_TIME || !current || current->IsAppOpenAdAvailable()) break;
    co_await engine::NextFrame{};
  }
  // A bar this close to full needs no closing fill.
  if (glm::distance(shown, full) <= NEAR_FULL) {
    Finish(true);
    co_return;
  }
  // Time already waited counts towards WAIT_TIME; once it has used that up the difference is zero
  // or negative, and MIN_FINISH_TIME keeps the last fill from being a jump.
  const float rest = std::max(WAIT_TIME - static_cast<float>(elapsed), MIN_FINISH_TIME);
  const engine::RoutineHandle grow = StartRoutine(GrowFill(shown, full, rest));
  co_await grow;
  Finish(true);
}

engine::Routine LoadingAOA::WarmUpModeSelection() {
  PopupManager* popups = PopupManager::I();
  SelectModePopup* popup = popups ? popups->Show<SelectModePopup>() : nullptr;
  if (!popup) co_return;
  const engine::Ref<SelectModePopup> opened(*popup);
  co_await engine::WaitRealSeconds{WARM_UP_TIME};
  // The popup may have been closed or destroyed during the wait, so it is closed only if still
  // open.
  if (SelectModePopup* p = opened.Get(); p && !p->IsClosing()) p->Close(false);
}

void LoadingAOA::Finish(bool showAd) {
  done = true;
  doneAt = GetEngine().GetClock().RealTime();
  if (showAd)
    if (AdsManager* ads = AdsManager::I()) ads->ShowAppOpenAdIfAvailable();
  GetScene().Destroy(Object());
}
