/*
 * Keeps one coin label in step with the profile. Each new total arrives through the profile's
 * hook, goes to the live counter and becomes a tween from the previous total to the new one.
 * displayNumber holds the target, not the figure on screen, so a repeated total is ignored even in
 * mid-count.
 */
#include "ui/framework/coin_display.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "framework/utils.hpp"
#include "profile/user_data.hpp"

void CoinDisplay::Enabled() {
  // Later switch-ons skip the setup, so showing a hidden counter again neither rereads the profile
  // nor changes which counter is live.
  if (activated) return;
  activated = true;
  instance = this;
  displayNumber = UserData::Cache().Coin();
  WriteLabel(displayNumber);
}

void CoinDisplay::Destroyed() {
  // A newer counter may have taken over by now; only the live one clears the reference.
  if (instance.Get() == this) instance.Reset();
}

void CoinDisplay::Change(std::int64_t to) {
  if (CoinDisplay* counter = Instance()) counter->CountTo(to);
}

void CoinDisplay::Show() {
  if (CoinDisplay* counter = Instance()) counter->Object().SetOn(true);
}

void CoinDisplay::Hide() {
  CoinDisplay* counter = Instance();
  if (!counter) return;
  // Ended at its end, so the label shows the total and the group its own size again.
  counter->countAnim.Kill(true);
  counter->Object().SetOn(false);
}

void CoinDisplay::ConnectProfile() {
  UserData::Hooks().CoinChanged = [](std::int64_t total) { Change(total); };
}

void CoinDisplay::CountTo(std::int64_t to) {
  if (to == displayNumber) return;
  const std::int64_t from = displayNumber;
  // Finished rather than cut, so a pulse cut short leaves no enlarged group behind.
  countAnim.Kill(true);
  // The old count has just been finished, so the label already stands at `from` and the new count
  // starts without a jump.
  displayNumber = to;

  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  const engine::Ref<CoinDisplay> self(this);
  engine::Tween count = tweens.Count([from] { return from; },
                                     [self](std::int64_t value) {
                                       if (CoinDisplay* counter = self.Get()) counter->WriteLabel(value);
                                     },
                                     to, ANIM_TIME);
  engine::Sequence sequence = tweens.NewSequence().At(0.0f, count);
  if (to > from) {
    if (engine::SceneObject* group = main.Get()) {
      sequence.At(0.0f, tweens.ScaleTo(*group, PULSE_SCALE, PULSE_TIME));
      // With the 0.3 s delay, a gain counts from 0.3 to 0.8 s, and the pulse shrinks from 0.8 to
      // 1.0 s.
      sequence.At(PULSE_BACK_AT, tweens.ScaleTo(*group, 1.0f, PULSE_TIME));
    }
    sequence.Delayed(GROW_DELAY);
  }
  countAnim = sequence.RunOn(engine::TweenClock::Real).BindTo(Object());
}

void CoinDisplay::WriteLabel(std::int64_t value) {
  if (engine::Text* label = coinText.Get()) label->SetText(Quilnar::Utils::NumberToKMB(value));
}
