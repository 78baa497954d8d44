#include "framework/timed_actions.hpp"

#include <cmath>
#include <utility>

#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace Quilnar {
namespace {

// Waits shorter than this count as no wait at all.
constexpr float ZERO_TIME = 1e-6f;

bool IsZero(float seconds) { return std::fabs(seconds) < ZERO_TIME; }

bool CanRunOn(const engine::Component& t) { return t.Object().IsOnInTree() && !t.Object().IsDestroying(); }

engine::Routine Wait(float seconds, bool realTime) {
  if (realTime)
    co_await engine::WaitRealSeconds{seconds};
  else
    co_await engine::WaitSeconds{seconds};
}

engine::Routine DelayRoutine(float timeSec, std::function<void()> action, bool ignoreTimeScale) {
  co_await Wait(timeSec, ignoreTimeScale);
  action();
}

engine::Routine RepeatRoutine(float timeSec, int count, std::function<void()> action,
                              std::function<void()> compeleteAction, bool ignoreTimeScale) {
  while (true) {
    if (count == 0) {
      if (compeleteAction) compeleteAction();
      co_return;
    }
    co_await Wait(timeSec, ignoreTimeScale);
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
  return DisposableRoutine(t, t.StartRoutine(DelayRoutine(timeSec, std::move(action), ignoreTimeScale)));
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
  if (doOnStart && count != 0) {
    action();
    if (count > 0) --count;
    if (!CanRunOn(t)) return {};  // the first run switched the object off
  }
  return DisposableRoutine(
      t, t.StartRoutine(RepeatRoutine(timeSec, count, std::move(action), std::move(compeleteAction), ignoreTimeScale)));
}

DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, std::function<void()> action,
                                    std::function<void()> compeleteAction, bool doOnStart, bool ignoreTimeScale) {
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
