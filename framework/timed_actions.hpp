#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "framework/disposable_routine.hpp"

namespace Quilnar {

/// Timed calls bound to a component: they run as routines of `t`, so they stop when
/// t's object is deactivated or destroyed. The clock is game time (stops while the
/// time scale is 0) unless `ignoreTimeScale` asks for real time. Times in seconds.
/// Each returns a handle that cancels the call, or an empty handle when nothing was
/// left to run later. An exception thrown by an action run at once reaches the
/// caller; one thrown later is logged and ends the routine. Main thread only.

/// Runs `action` once after `timeSec`. Nothing happens (empty handle) when the action
/// is empty, t's object is inactive or being destroyed, or `timeSec` < 0. A time of
/// (nearly) 0 runs the action before returning, with an empty handle.
DisposableRoutine Delay(engine::Component& t, float timeSec, std::function<void()> action,
                        bool ignoreTimeScale = false);

/// Runs `action` every `timeSec`, `count` times (a negative count: until disposed or
/// until t's object stops), then `compeleteAction` (may be empty). With `doOnStart`
/// the first run is at once and counts as one of the `count`. With a time of (nearly)
/// 0 and a positive count every run and the completion happen before returning.
/// Nothing happens for an empty action, an inactive or dying object, a negative time,
/// or a zero time with a count of 0 or below. A count of 0 with a positive time runs
/// only the completion, at once. The runs keep their cadence: the n-th one comes on
/// the first frame at or after start + n × `timeSec`, however late the ones before it
/// came (a run never comes twice in one frame).
DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, int count, std::function<void()> action,
                                    std::function<void()> compeleteAction, bool doOnStart = false,
                                    bool ignoreTimeScale = false);
/// As above, repeating until disposed (count −1).
DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, std::function<void()> action,
                                    std::function<void()> compeleteAction, bool doOnStart = false,
                                    bool ignoreTimeScale = false);
/// As above, with no completion action.
DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, int count, std::function<void()> action,
                                    bool doOnStart = false, bool ignoreTimeScale = false);
/// As above, repeating until disposed, with no completion action.
DisposableRoutine DoActionEveryTime(engine::Component& t, float timeSec, std::function<void()> action,
                                    bool doOnStart = false, bool ignoreTimeScale = false);

}  // namespace Quilnar
