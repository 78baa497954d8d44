/*
 * Pools coroutine frames and turns each `co_await` into a record the scheduler polls. The nested
 * frames of one routine share a single RoutineState, reached through their promises; a wait writes
 * there what it depends on, then calls BeginWait, which notes the frame to resume. Awaiting a
 * Routine polls nothing: the child runs at once inside its caller, and its parent link leads back
 * when it ends.
 */
#include "engine/core/routine.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/routine_scheduler.hpp"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine {
namespace {

// Recycles coroutine frames by size class (multiples of 64 bytes up to 4 KiB).
// Routines are created on the main thread only, so no locking is needed.
class FramePool {
 public:
  static constexpr std::size_t GRAIN = 64;
  static constexpr std::size_t CLASSES = 64;

  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) return ::operator new(size);
    auto& list = free[c];
    if (list.empty()) return Make(c);
    void* block = list.back();
    list.pop_back();
    return block;
  }

  // Every size class already used gets `spare` idle blocks on top of those in use.
  void Stock(std::size_t spare) {
    for (std::size_t c = 0; c < CLASSES; ++c)
      while (made[c] > 0 && free[c].size() < spare) free[c].push_back(Make(c));
  }

  void Give(void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) {
      ::operator delete(block);
      return;
    }
    try {
      free[c].push_back(block);
    } catch (...) {
      ::operator delete(block);
    }
  }

  ~FramePool() {
    for (auto& list : free)
      for (void* block : list) ::operator delete(block);
  }

 private:
  // Rounds up to whole grains, counted from 0: 64 bytes give class 0, 65 give 1 and 4096 give 63.
  // From 4097 on the result reaches CLASSES, and Take and Give both turn to the heap.
  static std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN - 1; }
  // A new block; the free list keeps room for every block of its class, so handing one
  // back never allocates.
  void* Make(std::size_t c) {
    ++made[c];
    // Room is made here because Give is noexcept and runs as frames die: the first block asks for
    // 16 places, and once those are outgrown the 17th asks for 34.
    if (free[c].capacity() < made[c]) free[c].reserve(std::max<std::size_t>(made[c] * 2, 16));
    return ::operator new((c + 1) * GRAIN);
  }
  std::array<std::vector<void*>, CLASSES> free;
  std::array<std::size_t, CLASSES> made{};
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Take(size); }
void Routine::ReserveFrames(std::size_t spare) { Pool().Stock(spare); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Give(frame, size); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = std::exchange(other.handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
  // The child needs the shared state before it runs, since its own waits look it up. When it ends
  // without waiting, the false result lets the caller go on without suspending; otherwise the
  // caller stays suspended until Resume follows `parent`.
  handle.promise().state = awaiting.promise().state;
  handle.promise().parent = awaiting;
  handle.resume();  // runs in place up to its first wait, which makes it the frame to resume
  return !handle.done();
}

void Routine::await_resume() {
  // A child's exception surfaces here, at the caller's `co_await`, where it can be caught.
  if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

bool RoutineHandle::IsRunning() const { return scheduler && scheduler->IsRunning(index, version); }

void RoutineHandle::Stop() const {
  if (scheduler) scheduler->Stop(index, version);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
  RoutineState& s = StateOf(awaiting);
  s.other = *this;
  s.scheduler->BeginWait(s, awaiting, WaitKind::Routine);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.scheduler->BeginWait(s, h, WaitKind::Frame);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.scheduler->BeginWait(s, h, WaitKind::PhysicsStep);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  // The deadline is fixed as the wait begins: at game time 10, 0.5 seconds give 10.5.
  s.until = s.scheduler->GetClock().GameTime() + seconds;
  s.scheduler->BeginWait(s, h, WaitKind::GameTime);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.until = s.scheduler->GetClock().RealTime() + seconds;
  s.scheduler->BeginWait(s, h, WaitKind::RealTime);
}

void UntilGameTime::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.until = seconds;
  s.scheduler->BeginWait(s, h, WaitKind::GameTime);
}

void UntilRealTime::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.until = seconds;
  s.scheduler->BeginWait(s, h, WaitKind::RealTime);
}

void UntilTrue::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  // Only the address is kept; it holds because the awaiter stays alive while the frame is
  // suspended, and Release clears it before destroying that frame.
  s.condition = &condition;
  s.scheduler->BeginWait(s, h, WaitKind::Until);
}

void WhileTrue::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.condition = &condition;
  s.scheduler->BeginWait(s, h, WaitKind::While);
}

}  // namespace engine
