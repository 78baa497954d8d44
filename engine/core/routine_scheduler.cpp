/*
 * Drives started coroutines from reusable slots. Start puts a root frame into a slot and resumes
 * it up to its first wait; BeginWait records which frame waits and for what, and Tick resumes the
 * slots for which IsReady finds the wait over. A slot index is paired with a version, so a handle
 * stops matching once its routine is released. A stop that reaches a routine on the call stack
 * only sets a flag, which Resume acts on when control is back.
 */
#include "engine/core/routine_scheduler.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  // By index: a frame's destructor may start a routine, which can grow `slots`.
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i]->active) Release(*slots[i]);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back(std::make_unique<RoutineState>());
  }
  RoutineState& s = *slots[index];
  s.scheduler = this;
  s.index = index;
  s.owner = &owner;
  s.root = routine.Release();
  s.leaf = s.root;
  s.root.promise().state = &s;
  s.wait = WaitKind::None;
  s.active = true;
  s.running = false;
  s.stopRequested = false;
  // Start and Release both bump the version: a slot's first routine gets 1, its release makes that
  // 2 and the next routine gets 3, so a handle holding 1 stays stale. Zero is skipped because
  // default handles carry it.
  if (++s.version == 0) s.version = 1;
  ++owner.routineCount;
  // Built before Resume, because the routine may end in there; Release would then have changed the
  // version, and the slot might even hold another routine.
  RoutineHandle handle(this, index, s.version);
  Resume(s);
  return handle;
}

bool RoutineScheduler::IsRunning(std::uint32_t index, std::uint32_t version) const {
  if (index >= slots.size()) return false;
  const RoutineState& s = *slots[index];
  return s.active && s.version == version && !s.stopRequested;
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
  for (std::size_t i = 0; i < slots.size() && owner.routineCount > 0; ++i) {  // by index: see the destructor
    RoutineState& s = *slots[i];
    if (s.active && s.owner == &owner && !s.stopRequested) Stop(s.index, s.version);
  }
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->active && !s->stopRequested; }));
}

void RoutineScheduler::BeginWait(RoutineState& s, Routine::Handle frame, WaitKind kind) {
  s.leaf = frame;
  s.wait = kind;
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
  const std::size_t count = slots.size();  // routines started during the tick wait for the next one
  // `count` holds back new slots only; a routine put into a reused slot ahead of `i` is held back
  // by the stamp from BeginWait.
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& s = *slots[i];
    if (!s.active || s.running || s.stopRequested) continue;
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
  // When a nested frame ends, its parent goes on in the same call: if A awaits B and B awaits C,
  // the end of C resumes B and, should B end too, A. A requested stop is tested first, so an error
  // in that frame is then not logged.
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
  // Release has to wait until here: the frame is suspended again, and destroying a coroutine that
  // is not suspended is undefined behaviour.
  if (finished || s.stopRequested) Release(s);
}

void RoutineScheduler::Release(RoutineState& s) {
  if (!s.active) return;
  s.active = false;
  s.running = false;
  s.stopRequested = false;
  s.wait = WaitKind::None;
  s.condition = nullptr;
  if (s.owner) --s.owner->routineCount;
  s.owner = nullptr;
  // Moved to a local because the slot is already on the free list when the frame is destroyed: a
  // destructor that starts a routine may be handed this same slot, so `s` must not be touched
  // after that.
  Routine::Handle root = std::exchange(s.root, {});
  s.leaf = {};
  if (++s.version == 0) s.version = 1;
  freeSlots.push_back(s.index);
  if (root) root.destroy();  // last: frame destructors may stop or start other routines
}

void RoutineScheduler::LogFailure(const RoutineState& s, std::exception_ptr error) const {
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
