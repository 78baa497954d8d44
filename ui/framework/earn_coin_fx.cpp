/*
 * Sends a row of coin pictures to the counter. Play fixes the start positions once, then launches
 * an independent flight per coin, and each flight hides its picture when done. Pictures, start
 * positions, waypoints and tweens are matched by index.
 */
#include "ui/framework/earn_coin_fx.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "profile/accessibility_settings.hpp"

namespace {

// The layout is synced first, so the position read reflects the rectangle's current place.
glm::vec3 WorldPosition(engine::SceneObject& object) {
  if (const engine::UiRect* rect = object.Find<engine::UiRect>()) rect->SyncLayout();
  return object.GetTransform().Position();
}

}  // namespace

void EarnCoinFx::CaptureStartPositions() {
  captured = true;
  arrStartPos.clear();
  for (const auto& coin : coinImages) {
    engine::Image* image = coin.Get();
    // A missing picture still takes a slot, which keeps later indices aligned; Fly skips it.
    arrStartPos.push_back(image ? WorldPosition(image->Object()) : glm::vec3(0.0f));
  }
  coinAnims.resize(coinImages.size());
}

void EarnCoinFx::Play() {
  if (!captured) CaptureStartPositions();
  const float leg = AccessibilitySettings::ReducedMotion() ? REDUCED_ANIM_TIME : ANIM_TIME;
  for (std::size_t i = 0; i < coinImages.size() && i < arrStartPos.size(); ++i) Fly(i, leg);
}

void EarnCoinFx::Fly(std::size_t index, float leg) {
  engine::Image* image = coinImages[index].Get();
  if (!image) return;
  // Finished before the coin is switched on and placed, so nothing the old flight does at its end
  // can undo the new start.
  coinAnims[index].Kill(true);
  engine::SceneObject& coin = image->Object();
  coin.SetOn(true);
  coin.GetTransform().SetPosition(arrStartPos[index]);

  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  engine::Sequence flight = tweens.NewSequence();
  if (index < arrPoint.size())
    if (engine::SceneObject* point = arrPoint[index].Get())
      flight.Then(tweens.MoveTo(coin, WorldPosition(*point), leg));
  // Two legs of 0.3 s make 0.6 s; without a waypoint the coin goes straight to the counter in 0.3
  // s.
  if (engine::SceneObject* counter = target.Get()) flight.Then(tweens.MoveTo(coin, WorldPosition(*counter), leg));
  const engine::Ref<engine::SceneObject> flying(coin);
  flight.RunOn(engine::TweenClock::Real).BindTo(coin).WhenDone([flying] {
    if (engine::SceneObject* done = flying.Get()) done->SetOn(false);
  });
  coinAnims[index] = flight;
}
