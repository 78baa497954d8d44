#pragma once

#include "engine/core/component.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/collider.hpp"

#include <cstdint>

class Train;

/// What every thing lying in the arena for trains to take has in common (`Item`,
/// `EventItem`): a trigger collider that a cube of a train takes it through, a switch that
/// makes it takeable or not (a dropped one is not while it jumps), and a timed vanish.
///
/// Instances come from the object pool and go back to it; the item manager spawns them
/// and calls `OnSpawned` each time, which starts a new life (`Life()` counts them), so a
/// holder that remembered an earlier life can tell it is not the same pick-up any more.
/// Main thread only.
class Pickup : public engine::Component {
 public:
  /// The trigger a cube takes the pick-up through; set by the template (on this object).
  engine::Ref<engine::Collider> collider;

  /// A fresh life after a spawn: takeable or not, no vanish scheduled.
  void OnSpawned(bool takeable);
  /// Which life this is (one more for every spawn).
  std::uint32_t Life() const { return life; }
  /// Switches the trigger on or off; off, no cube can take it.
  void SetTakeable(bool on);
  bool Takeable() const;
  /// Back to the pool after `realSeconds` of the real clock (unaffected by the time
  /// scale), unless it goes back earlier, which cancels the vanish.
  void VanishAfter(float realSeconds);

  /// A cube that belongs to a living train touches the trigger: `TakenBy` that train.
  /// Loose cubes and anything without a cube are ignored, as is a touch after the
  /// pick-up was taken in the same step.
  void ContactBegin(const engine::Contact& contact) override;

 protected:
  /// The train `train` takes this pick-up; the subclass applies it and removes it.
  virtual void TakenBy(Train& train) = 0;

 private:
  engine::Routine Vanish(double realSeconds);
  std::uint32_t life = 0;
  engine::RoutineHandle vanish;
};
