/*
 * Drives the engine from the window: each round of the loop runs the caller's hook, drains SDL's
 * events into the engine, then runs, draws and shows one frame. In the background the round ends
 * after a short wait for events instead. The work time of each drawn frame goes into a ring, which
 * Times later sums up.
 */
#include "engine/window/windowed_driver.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/gl/gl_context.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/window_events.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t FRAMES_KEPT = 1 << 14;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

WindowedDriver::WindowedDriver(Engine& owner, SdlWindow& sdlWindow)
    : engine(owner), window(sdlWindow), renderer(owner), workMs(FRAMES_KEPT, 0.0f) {
  // The screen has the window's real size before the first frame runs.
  WindowEvents::FollowSize(engine, window.PixelSize());
  Log::Info("window: " + window.Context().Description());
}

void WindowedDriver::Handle(const SDL_Event& e, const WindowedRun& run) {
  WindowEvents::Route(e, engine, {window.PointSize(), window.PixelSize()}, run.realPointer, run.recorder);
}

void WindowedDriver::Record(double ms) {
  // Once the ring is full the newest time replaces the oldest: frame 16384 lands in slot 0 again.
  workMs[recorded % FRAMES_KEPT] = static_cast<float>(ms);
  ++recorded;
}

FrameTimes WindowedDriver::Times() const {
  FrameTimes t;
  t.frames = std::min(recorded, FRAMES_KEPT);
  if (t.frames == 0) return t;
  // Sorts a copy, as the ring must keep its order for Record. With 200 frames the median is entry
  // 100 and the 99th percentile entry 198.
  std::vector<float> sorted(workMs.begin(), workMs.begin() + static_cast<std::ptrdiff_t>(t.frames));
  std::sort(sorted.begin(), sorted.end());
  t.medianMs = sorted[sorted.size() / 2];
  t.p99Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  return t;
}

std::uint64_t WindowedDriver::Run(const WindowedRun& run) {
  std::uint64_t frames = 0;
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  while (!engine.QuitRequested()) {
    if (run.beforeEvents) run.beforeEvents(frames);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, run);
    if (engine.QuitRequested()) break;
    const auto timeUp = [&](Uint64 at) {
      return run.stopAfterSeconds > 0.0 && Seconds(at - start) >= run.stopAfterSeconds;
    };
    if (engine.InBackground()) {
      // Minimised, the game stands still as a phone's app does behind another: no frames
      // until it is back. The real clock then counts the time away; game time does not.
      // The run's own end still comes, with nothing drawn for its last frame.
      if (timeUp(SDL_GetPerformanceCounter())) break;
      // The timeout brings the loop round about ten times a second even with no events, so the
      // time limit and the hook still get their turn.
      if (SDL_WaitEventTimeout(&e, 100)) Handle(e, run);
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double realDelta = Seconds(now - last);
    last = now;
    // Settled before the frame runs, so that atLastFrame can come between drawing and swap. A run
    // ended by a quit before its time is up does not call it.
    const bool lastFrame = timeUp(now);
    engine.RunFrame(realDelta);
    ++frames;
    if (window.IsMinimized()) {  // nothing to show; do not spin
      if (lastFrame) break;
      SDL_Delay(30);
      continue;
    }
    renderer.Render();
    // Taken before the swap, which may wait for the display.
    Record(Seconds(SDL_GetPerformanceCounter() - now) * 1000.0);
    if (lastFrame) {
      if (run.atLastFrame) run.atLastFrame();
      window.Swap();
      break;
    }
    window.Swap();
    if (!window.Context().HasVsync()) {
      const double budget = 1.0 / engine.GetClock().TargetFrameRate();
      const double spent = Seconds(SDL_GetPerformanceCounter() - now);
      // At a target of 60 the budget is about 16.7 ms; after 10 ms of work this sleeps 6 ms, the
      // fraction being dropped.
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return frames;
}

}  // namespace engine
