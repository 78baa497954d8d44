#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace Quilnar {

/// Cancels one timed routine (`Delay`, `DoActionEveryTime`): the component that runs
/// it and the routine's handle. A plain value: copies name the same routine, and
/// dropping it does not stop anything (timed calls are often fire-and-forget).
/// Keep it in the owner and call `Dispose()` where the action must no longer happen,
/// e.g. from the owner's `Destroyed()`. An empty one (`Valid()` false) stands for
/// "nothing was started". Main thread only; must not outlive the engine.
class DisposableRoutine {
 public:
  DisposableRoutine() = default;
  DisposableRoutine(engine::Component& owner, engine::RoutineHandle routine) : owner(&owner), routine(routine) {}

  /// Stops the routine if it is still running. Disposing twice, disposing an empty
  /// handle, or disposing after the owner was destroyed does nothing.
  void Dispose();

  /// True when a routine was started (whether or not it still runs).
  bool Valid() const { return routine != engine::RoutineHandle{}; }
  /// True while the routine runs: not ended, not disposed, owner alive.
  bool IsRunning() const { return owner && routine.IsRunning(); }
  explicit operator bool() const { return Valid(); }

  const engine::RoutineHandle& Handle() const { return routine; }

 private:
  engine::Ref<engine::Component> owner;
  engine::RoutineHandle routine;
};

}  // namespace Quilnar
