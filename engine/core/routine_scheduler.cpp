/*
 * Drives routines through a table of slots: Start gives one a state and runs it to its first wait,
 * Tick polls the waits, Resume carries on those that are over, and Release ends a routine that
 * finished, failed or was stopped. The innermost suspended frame is the `leaf`; the `root` owns
 * the chain. Since a resumed frame may start or stop routines, loops go by index, a running
 * routine is only flagged to stop, and Release clears the bookkeeping before it destroys frames.
 */
#include "engine/core/routine_scheduler.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  // By index: a frame's destructor may start a routine, which can grow `slots`.
  for (std::uint32_t i = 0; i < slots.Size(); ++i)
    if (slots.InUse(i)) Release(*slots[i]);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  const SlotKey key = slots.Take();
  std::unique_ptr<RoutineState>& state = slots[key.index];
  if (!state) state = std::make_unique<RoutineState>();  // kept for the slot's later uses
  // States sit behind pointers, so this reference and those in the promises stay good when a
  // routine started from within Resume makes the table grow.
  RoutineState& s = *state;
  s.scheduler = this;
  s.index = key.index;
  s.owner = &owner;
  s.root = routine.Release();
  s.leaf = s.root;
  s.root.promise().state = &s;
  s.wait = WaitKind::None;
  s.running = false;
  s.stopRequested = false;
  ++owner.routineCount;
  // Made before Resume, which may run the routine to its end and free the slot; the caller then
  // gets a handle that is already stale.
  RoutineHandle handle(this, key.index, key.version);
  Resume(s);
  return handle;
}

void RoutineScheduler::Reserve(std::size_t routines) {
  const std::size_t first = slots.Size();
  slots.Reserve(routines);
  for (std::size_t i = first; i < slots.Size(); ++i) {
    std::unique_ptr<RoutineState>& state = slots[static_cast<std::uint32_t>(i)];
    if (!state) state = std::make_unique<RoutineState>();
  }
}

bool RoutineScheduler::IsRunning(std::uint32_t index, std::uint32_t version) const {
  const std::unique_ptr<RoutineState>* s = slots.Find({index, version});
  return s && !(*s)->stopRequested;
}

void RoutineScheduler::Stop(std::uint32_t index, std::uint32_t version) {
  if (!IsRunning(index, version)) return;
  RoutineState& s = *slots[index];
  if (s.running)
    s.stopRequested = true;  // it is on the call stack: end it at its next wait
  else
    Release(s);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  if (owner.routineCount == 0) return;
  // A running routine flagged to stop still counts until Release, so the count may stay above 0
  // and the scan then goes to the end.
  for (std::uint32_t i = 0; i < slots.Size() && owner.routineCount > 0; ++i) {  // by index: see the destructor
    RoutineState& s = *slots[i];
    if (slots.InUse(i) && s.owner == &owner && !s.stopRequested) Stop(i, slots.KeyOf(i).version);
  }
}

std::size_t RoutineScheduler::RunningCount() const {
  std::size_t count = 0;
  for (std::uint32_t i = 0; i < slots.Size(); ++i)
    if (slots.InUse(i) && !slots[i]->stopRequested) ++count;
  return count;
}

void RoutineScheduler::BeginWait(RoutineState& s, Routine::Handle frame, WaitKind kind) {
  s.leaf = frame;
  s.wait = kind;
  // IsReady compares against the same counter: a step wait stamped 7 is over once StepCount is 8.
  s.stamp = kind == WaitKind::PhysicsStep ? clock.StepCount() : clock.FrameCount();
}

bool RoutineScheduler::IsReady(const RoutineState& s, Phase phase) const {
  if (phase == Phase::PhysicsStep) return s.wait == WaitKind::PhysicsStep && s.stamp < clock.StepCount();
  if (s.stamp >= clock.FrameCount()) return false;  // a wait never ends in the frame it began
  switch (s.wait) {
    case WaitKind::Frame: return true;
    case WaitKind::GameTime: return clock.GameTime() >= s.until;
    case WaitKind::RealTime: return clock.RealTime() >= s.until;
    case WaitKind::Until: return (*s.condition)();
    case WaitKind::While: return !(*s.condition)();
    case WaitKind::Routine: return !s.other.IsRunning();
    case WaitKind::PhysicsStep:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::Tick(Phase phase) {
  const std::size_t count = slots.Size();  // routines started during the tick wait for the next one
  for (std::uint32_t i = 0; i < count; ++i) {
    // A start during this tick may also take a freed slot below `count`; its stamp equals the
    // current count, so IsReady holds it back.
    RoutineState& s = *slots[i];
    if (!slots.InUse(i) || s.running || s.stopRequested) continue;
    bool ready = false;
    try {
      ready = IsReady(s, phase);
    } catch (...) {  // a throwing wait condition ends its routine
      LogFailure(s, std::current_exception());
      Release(s);
      continue;
    }
    if (ready) Resume(s);
  }
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.running = true;
  bool finished = false;
  Routine::Handle frame = s.leaf;
  // One call can climb several levels: if A awaits B and B now ends, A is resumed in the same
  // pass, up to its next wait.
  for (;;) {
    s.wait = WaitKind::None;
    frame.resume();
    if (s.stopRequested || !frame.done()) break;
    Routine::Handle parent = frame.promise().parent;
    if (!parent) {  // the routine itself has ended
      if (frame.promise().error) LogFailure(s, frame.promise().error);
      finished = true;
      break;
    }
    s.leaf = parent;  // a nested routine ended: its caller goes on (and sees its error, if any)
    frame = parent;
  }
  s.running = false;
  if (finished || s.stopRequested) Release(s);
}

void RoutineScheduler::Release(RoutineState& s) {
  if (!slots.InUse(s.index)) return;
  s.running = false;
  s.stopRequested = false;
  s.wait = WaitKind::None;
  s.condition = nullptr;
  if (s.owner) --s.owner->routineCount;
  s.owner = nullptr;
  // Taken out of `s` because once the slot is free, a start from a frame's destructor may reuse
  // this very state.
  Routine::Handle root = std::exchange(s.root, {});
  s.leaf = {};
  slots.Free(s.index);
  if (root) root.destroy();  // last: frame destructors may stop or start other routines
}

void RoutineScheduler::LogFailure(const RoutineState& s, std::exception_ptr error) const {
  // The owner is still set here because both callers log before Release clears it.
  const std::string where = "routine of '" + (s.owner ? s.owner->Name() : std::string("?")) + "'";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e, where);
  } catch (...) {
    Log::Write(LogLevel::Exception, where + ": unknown exception");
  }
}

}  // namespace engine
