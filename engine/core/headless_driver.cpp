/*
 * Drives the engine's frame loop by count or by elapsed time, stopping early on a quit request.
 */
#include "engine/core/headless_driver.hpp"

#include "engine/core/engine.hpp"

namespace engine {

std::uint64_t HeadlessDriver::RunFrames(std::uint64_t frames) {
  std::uint64_t run = 0;
  for (; run < frames && !engine.QuitRequested(); ++run) engine.RunFrame();
  return run;
}

std::uint64_t HeadlessDriver::RunSeconds(double seconds) {
  std::uint64_t run = 0;
  double elapsed = 0.0;
  Clock& clock = engine.GetClock();
  // The 1e-9 slack keeps rounding in the summed ticks from adding a frame.
  while (elapsed + 1e-9 < seconds && !engine.QuitRequested()) {
    engine.RunFrame();
    ++run;
    elapsed += clock.TimeScale() > 0.0f ? clock.TickSeconds() : clock.UnscaledTickSeconds();
  }
  return run;
}

}  // namespace engine
