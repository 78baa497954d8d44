#pragma once

#include "engine/render/gl/gl_renderer.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

class Engine;
class ReplayRecorder;
class SdlWindow;

/// How long a windowed run goes on and what happens at its end.
struct WindowedRun {
  /// Seconds of real time after which the run ends by itself; 0: until the window closes.
  double stopAfterSeconds = 0.0;
  /// Called after the last frame is drawn and before it is shown (a screenshot's moment);
  /// not when the run ends while the window is minimised, as nothing is drawn then.
  std::function<void()> atLastFrame;
  /// Real mouse and touches reach the game; off while scripted input plays (a screenshot
  /// with a held press should not be disturbed by where the desktop's pointer happens to be).
  bool realPointer = true;
  /// Called before each round of the window's events with the frames run so far (scripted
  /// input pushes its due events here).
  std::function<void(std::uint64_t framesRun)> beforeEvents;
  /// Told every change the window makes to the game between frames (a recording's);
  /// the caller attaches it to the input system as well. Not owned.
  ReplayRecorder* recorder = nullptr;
};

/// Median and 99th percentile of the time a frame's work took (the engine's frame and
/// the drawing, without waiting for the display), in milliseconds.
struct FrameTimes {
  std::size_t frames = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;
};

/// Runs the engine's loop in the window on the real clock: each frame it hands the
/// window's events to the engine (input to the input queue; a new size to the screen;
/// minimising and restoring to `Engine::EnterBackground` / `EnterForeground`; closing to
/// a clean stop), runs the frame with the time that really passed, draws it and shows it.
/// While the game is in the background (minimised) it runs no frames and only waits for
/// the window's events.
/// Without vsync it waits out the rest of 1 / target frame rate.
class WindowedDriver {
 public:
  WindowedDriver(Engine& engine, SdlWindow& window);
  WindowedDriver(const WindowedDriver&) = delete;
  WindowedDriver& operator=(const WindowedDriver&) = delete;

  /// Runs until the window closes, the game asks to quit or the time is up. Returns the frames run.
  std::uint64_t Run(const WindowedRun& run = {});
  GlRenderer& Renderer() { return renderer; }
  FrameTimes Times() const;

 private:
  void Handle(const SDL_Event& event, const WindowedRun& run);
  void Record(double milliseconds);

  Engine& engine;
  SdlWindow& window;
  GlRenderer renderer;
  std::vector<float> workMs;  // a ring of the latest frames' work
  std::size_t recorded = 0;
};

}  // namespace engine
