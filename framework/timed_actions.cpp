#include "framework/timed_actions.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace Quilnar {
namespace {

// Waits shorter than this count as no wait at all.
constexpr float ZERO_TIME = 1e-6f;

// Tested on the absolute value, so a tiny negative time also counts as zero here; Delay turns
// negatives away before asking.
bool IsZero(float seconds) { return std::fabs(seconds) < ZERO_TIME; }

bool CanRunOn(const engine::Component& t) { return t.Object().IsOnInTree() && !t.Object().IsDestroying(); }

double Now(const engine::Component& t, bool realTime) {
  const engine::Clock& clock = t.GetEngine().GetClock();
  return realTime ? clock.RealTime() : clock.GameTime();
}

// Waits until an absolute time, so that a run late by part of a frame does not push
// every later run back with it.
engine::Routine WaitUntil(double time, bool realTime) {
  if (realTime)
    co_await engine::UntilRealTime{time};
  else
    co_await engine::UntilGameTime{time};
}

engine::Routine DelayRoutine(double due, std::function<void()> action, bool ignoreTimeScale) {
  co_await WaitUntil(due, ignoreTimeScale);
  action();
}

// The n-th run falls due at start + n × timeSec (n from 1), however late the runs
// before it came.
engine::Routine RepeatRoutine(double start, float timeSec, int count, std::function<void()> action,
                              std::function<void()> compeleteAction, bool ignoreTimeScale) {
  for (std::int64_t n = 1;; ++n) {
    if (count == 0) {
      if (compeleteAction) compeleteAction();
      co_return;
    }
    co_await WaitUntil(start + static_cast<double>(n) * timeSec, ignoreTimeScale);
    if (count > 0) --count;
    action();
  }
}

}  // namespace

DisposableRoutine Delay(engine::Component& t, float timeSec, std::function<void()> action, bool ignoreTimeScale) {
  if (!action || !CanRunOn(t) || timeSec < 0.0f) return {};
  if (IsZero(timeSec)) {
    action();
    return {};
  }
  const double due = Now(t, ignoreTimeScale) + timeSec;
  return DisposableRoutine(t, t.StartRoutine(DelayRoutine(due, std::move(action), ignoreTimeScale)));
}

DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, int count, std::function<void()> action,
                                    std::function<void()> compeleteAction, bool doOnStart, bool ignoreTimeScale) {
  if (!action || !CanRunOn(t)) return {};
  if (count > 0 && IsZero(timeSec)) {
    for (int i = 0; i < count; ++i) action();
    if (compeleteAction) compeleteAction();
    return {};
  }
  if (timeSec <= 0.0f) return {};
  // The run at once is one of the `count`; a count of 0 has none to give (and must not
  // turn into "forever" by going below 0).
  const double start = Now(t, ignoreTimeScale);
  if (doOnStart && count != 0) {
    action();
    if (count > 0) --count;
    if (!CanRunOn(t)) return {};  // the first run switched the object off
  }
  return DisposableRoutine(t, t.StartRoutine(RepeatRoutine(start, timeSec, count, std::move(action),
                                                           std::move(compeleteAction), ignoreTimeScale)));
}

DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, std::function<void()> action,
                                    std::function<void()> compeleteAction, bool doOnStart, bool ignoreTimeScale) {
  // The count of -1 selects endless repetition.
  return DoActionEveryTime(t, timeSec, -1, std::move(action), std::move(compeleteAction), doOnStart, ignoreTimeScale);
}

DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, int count, std::function<void()> action,
                                    bool doOnStart, bool ignoreTimeScale) {
  return DoActionEveryTime(t, timeSec, count, std::move(action), nullptr, doOnStart, ignoreTimeScale);
}

DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, std::function<void()> action, bool doOnStart,
                                    bool ignoreTimeScale) {
  return DoActionEveryTime(t, timeSec, -1, std::move(action), nullptr, doOnStart, ignoreTimeScale);
}

}  // namespace Quilnar
