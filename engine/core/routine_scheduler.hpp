#pragma once

#include "engine/core/routine.hpp"
#include "engine/core/slot_table.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Clock;
class Component;

enum class WaitKind : std::uint8_t { None, Frame, PhysicsStep, GameTime, RealTime, Until, While, Routine };

/// Book-keeping of one started routine: its frames and what it waits for.
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine::Handle root;  // owned: destroying it destroys every nested frame too
  Routine::Handle leaf;  // the innermost frame, the one to resume
  WaitKind wait = WaitKind::None;
  std::uint64_t stamp = 0;  // frame or step count when the wait began
  double until = 0.0;
  const std::function<bool()>* condition = nullptr;  // lives in the waiting frame
  RoutineHandle other;
  std::uint32_t index = 0;  // its slot in the scheduler's table
  bool running = false;
  bool stopRequested = false;
};

/// Runs the routines of one scene. Main thread only. Routines may start and stop
/// routines (their own included) at any point; a stop that hits a running routine
/// takes effect at its next wait.
class RoutineScheduler {
 public:
  enum class Phase { Frame, PhysicsStep };

  explicit RoutineScheduler(const Clock& clock) : clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes ownership of `routine` and runs it up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void StopAllOf(const Component& owner);
  /// Resumes every routine whose wait is over in this phase.
  void Tick(Phase phase);
  std::size_t RunningCount() const;
  /// Readies room for `routines` running at once (slots and their states), so that
  /// starting that many allocates nothing. Which slot a start takes is unchanged.
  void Reserve(std::size_t routines);

  // Used by handles and waits.
  bool IsRunning(std::uint32_t index, std::uint32_t version) const;
  void Stop(std::uint32_t index, std::uint32_t version);
  void BeginWait(RoutineState& state, Routine::Handle frame, WaitKind kind);

  const Clock& GetClock() const { return clock; }

 private:
  bool IsReady(const RoutineState& s, Phase phase) const;
  void Resume(RoutineState& s);
  void Release(RoutineState& s);
  void LogFailure(const RoutineState& s, std::exception_ptr error) const;

  const Clock& clock;
  SlotTable<std::unique_ptr<RoutineState>> slots;  // in use while its routine runs; states reused
};

}  // namespace engine
