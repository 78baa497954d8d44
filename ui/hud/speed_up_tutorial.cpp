/*
 * Scales a hint in and out and makes sure it leaves by itself. Showing starts a tween and a timer;
 * the timer or a touch then starts the shrinking tween, whose end switches the hint off.
 */
#include "ui/hud/speed_up_tutorial.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/tween/tween_system.hpp"

bool SpeedUpTutorial::Shown() const {
  const engine::SceneObject* hint = root.Get();
  return hint && hint->IsOn();
}

void SpeedUpTutorial::Show() {
  engine::SceneObject* hint = root.Get();
  if (!hint) return;
  hint->SetOn(true);
  hiding = false;
  // A shrinking tween that is still running would switch the hint off at its end, so it is killed
  // before the new one starts.
  scaleTween.Kill(false);
  scaleTween = engine::TweenSystem::Of(GetEngine())
                   .ScaleTo(*hint, 1.0f, ANIM_TIME)
                   .From(0.0f)
                   .Eased(engine::Ease::OutBack)
                   .RunOn(engine::TweenClock::Real)
                   .BindTo(*hint);
  hideTimer.Stop();
  hideTimer = StartRoutine(HideTimer());
}

engine::Routine SpeedUpTutorial::HideTimer() {
  co_await engine::WaitRealSeconds{DISPLAY_TIME};
  // The timer passes false because it is itself the running routine and must not stop itself.
  Hide(false);
}

void SpeedUpTutorial::Hide(bool forceStop) {
  engine::SceneObject* hint = root.Get();
  if (forceStop) hideTimer.Stop();
  if (!hint || !hint->IsOn()) return;
  // Set so that further touches during the pop-out do not restart the tween.
  hiding = true;
  scaleTween.Kill(false);
  const engine::Ref<engine::SceneObject> target(hint);
  scaleTween = engine::TweenSystem::Of(GetEngine())
                   .ScaleTo(*hint, 0.0f, ANIM_TIME)
                   .RunOn(engine::TweenClock::Real)
                   .BindTo(*hint)
                   .WhenDone([target] {
                     if (engine::SceneObject* h = target.Get()) h->SetOn(false);
                   });
}

void SpeedUpTutorial::Frame() {
  if (!hiding && Shown() && engine::InputSystem::Of(GetEngine()).PrimaryDown()) Hide(true);
}
