#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

/// A cooperative routine: a C++20 coroutine that runs on the main thread and
/// interleaves with the rest of the game only where it waits (`co_await`).
///
///   Routine Blink(Ref<Lamp> lamp) {           // a member or free function, parameters by value
///     while (true) {
///       co_await WaitSeconds{0.5};
///       if (!lamp) co_return;                  // look the target up again after each wait
///       lamp->Toggle();
///     }
///   }
///   RoutineHandle h = component.StartRoutine(Blink(lamp));
///
/// Waiting on another `Routine` value (`co_await Child(...)`) runs it in place, as a
/// part of this routine: it starts at once and this routine goes on when it ends.
/// Do not write routines as capturing lambdas: their captures die at the first wait.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;     // the started routine this frame runs for
    std::coroutine_handle<promise_type> parent;  // the frame waiting on this one, if nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Frames come from a recycling pool so that starting routines during a match
    // does not reach the heap once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle); }

  /// Gives every frame size already in use `spare` idle frames beyond those running, so
  /// that a burst of routines of kinds seen before allocates nothing (call before a
  /// stretch that must not reach the heap, such as a match). Main thread only.
  static void ReserveFrames(std::size_t spare);

  // Awaiting a routine runs it nested (see above).
  bool await_ready() const noexcept { return !handle || handle.done(); }
  bool await_suspend(Handle awaiting);
  void await_resume();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle(h) {}
  Handle Release() { return std::exchange(handle, {}); }
  Handle handle;
};

/// Names one started routine. It goes stale when the routine ends or is stopped;
/// copies are cheap. Stopping twice, or stopping an ended routine, does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  /// Stops the routine. From inside the routine itself it ends at its next wait.
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

  // Waiting on a handle waits until that routine has ended.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  RoutineHandle(RoutineScheduler* s, std::uint32_t i, std::uint32_t v) : scheduler(s), index(i), version(v) {}
  RoutineScheduler* scheduler = nullptr;
  std::uint32_t index = 0;
  std::uint32_t version = 0;
};

/// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes after the next physics step: after the world's step and its contacts.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes on the first frame, at least one frame later, at which `seconds` of game
/// time have passed. Game time stops while the time scale is 0.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// As `WaitSeconds`, on the real clock (unaffected by the time scale).
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes on the first frame at which game time has reached `seconds` (a time on the
/// clock, `Clock::GameTime()`, not a length), never in the frame the wait began, even
/// when that time has already passed. Waiting for start + n × period keeps a steady
/// cadence: unlike a loop of `WaitSeconds`, the frame boundaries do not add up.
struct UntilGameTime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// As `UntilGameTime`, on the real clock (`Clock::RealTime()`).
struct UntilRealTime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Goes on at once when the condition already holds, else checks it once a frame.
/// Build the condition in a statement before the `co_await`; it lives in the frame.
struct UntilTrue {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits while the condition holds (checked at once, then once a frame).
struct WhileTrue {
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
