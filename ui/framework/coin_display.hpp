#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"

#include <cstdint>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// The coin counter. The live one (`Instance()`, the counter first switched on last)
/// shows the player's coins and counts to every new total on the real clock: in
/// `ANIM_TIME`, after a 0.3 s pause and with a short pulse of `main` when the total grows,
/// at once and without a pulse when it drops. The label is `NumberToKMB` of the count.
///
/// The profile reports every change of coins; `ConnectProfile` routes those reports
/// here. The static calls do nothing while no counter exists. Main thread only.
class CoinDisplay final : public engine::Component {
 public:
  static constexpr float ANIM_TIME = 0.5f;
  /// A growing total waits this long before counting, so the flying coins arrive first.
  static constexpr float GROW_DELAY = 0.3f;
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_TIME = 0.2f;
  /// When, into the count, the pulse shrinks back.
  static constexpr float PULSE_BACK_AT = 0.5f;

  /// The counter's visual group (it pulses).
  engine::Ref<engine::SceneObject> main;
  /// The label.
  engine::Ref<engine::Text> coinText;

  /// The live counter, or nullptr.
  static CoinDisplay* Instance() { return instance.Get(); }
  /// The total the label is heading to.
  std::int64_t DisplayNumber() const { return displayNumber; }

  /// The coin total became `to`: the live counter counts to it.
  static void Change(std::int64_t to);
  /// Switches the live counter on.
  static void Show();
  /// Ends a running count (the label shows the total) and switches the live counter off.
  static void Hide();
  /// Makes the profile's coin changes (`UserData::Hooks().CoinChanged`) reach `Change`.
  static void ConnectProfile();

 protected:
  /// The first time: becomes the live counter and shows the profile's coins.
  void Enabled() override;
  void Destroyed() override;

 private:
  void CountTo(std::int64_t to);
  void WriteLabel(std::int64_t value);

  static inline engine::Ref<CoinDisplay> instance;
  std::int64_t displayNumber = 0;
  engine::Tween countAnim;
  bool activated = false;
};
