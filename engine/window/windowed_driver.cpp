#include "engine/window/windowed_driver.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/render/gl/gl_context.hpp"
#include "engine/render/screen.hpp"
#include "engine/window/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t FRAMES_KEPT = 1 << 14;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

WindowedDriver::WindowedDriver(Engine& owner, SdlWindow& sdlWindow)
    : engine(owner), window(sdlWindow), renderer(owner), workMs(FRAMES_KEPT, 0.0f) {
  FollowWindowSize();
  Log::Info("window: " + window.Context().Description());
}

void WindowedDriver::FollowWindowSize() {
  const glm::ivec2 pixels = window.PixelSize();
  Screen& screen = Screen::Of(engine);
  if (pixels.x < 1 || pixels.y < 1 || (pixels.x == screen.Width() && pixels.y == screen.Height())) return;
  screen.SetSize(pixels.x, pixels.y);  // the safe area becomes the whole window: a desktop has no notch
}

void WindowedDriver::Handle(const SDL_Event& e, const WindowedRun& run) {
  if (e.type == SDL_QUIT) {
    // Closing the window ends the game as a phone's app switch would before it is
    // killed: the game hears it go to the background (and saves), then the loop stops.
    engine.EnterBackground();
    engine.RequestQuit();
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED: FollowWindowSize(); break;
      case SDL_WINDOWEVENT_MINIMIZED: engine.EnterBackground(); break;  // focus loss alone is not going away
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: engine.EnterForeground(); break;
      default: break;
    }
    return;
  }
  const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
  if (pointer && !run.realPointer) return;
  const glm::ivec2 points = window.PointSize();
  const glm::ivec2 pixels = window.PixelSize();
  SdlInputBackend::Translate(e, glm::vec2(points), glm::vec2(pixels), InputSystem::Of(engine).Queue());
}

void WindowedDriver::Record(double ms) {
  workMs[recorded % FRAMES_KEPT] = static_cast<float>(ms);
  ++recorded;
}

FrameTimes WindowedDriver::Times() const {
  FrameTimes t;
  t.frames = std::min(recorded, FRAMES_KEPT);
  if (t.frames == 0) return t;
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, run);
    if (engine.QuitRequested()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double realDelta = Seconds(now - last);
    last = now;
    const bool lastFrame = run.stopAfterSeconds > 0.0 && Seconds(now - start) >= run.stopAfterSeconds;
    engine.RunFrame(realDelta);
    ++frames;
    if (window.IsMinimized()) {  // nothing to show; do not spin
      SDL_Delay(30);
      continue;
    }
    renderer.Render();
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
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return frames;
}

}  // namespace engine
