#include "engine/core/clock.hpp"

#include <algorithm>

namespace engine {

int Clock::BeginFrame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  ++frameCount;
  realTime += realDelta;
  frameRealSeconds = realDelta;
  unscaledTickSeconds = static_cast<float>(realDelta);
  // A long frame (a hitch, a breakpoint) is cut short so the physics catches up in
  // a few steps instead of spiralling; game time then runs slow for that frame.
  const double scaled = std::min(realDelta * timeScale, static_cast<double>(MAX_FRAME_DELTA));
  tickSeconds = static_cast<float>(scaled);
  gameTime += scaled;
  accumulator += scaled;
  int steps = 0;
  // A little slack keeps float rounding from dropping a step that is due.
  while (accumulator + 1e-6 >= FIXED_STEP && steps < MAX_STEPS_PER_FRAME) {
    accumulator -= FIXED_STEP;
    ++steps;
  }
  if (steps == MAX_STEPS_PER_FRAME) accumulator = std::min(accumulator, static_cast<double>(FIXED_STEP));
  return steps;
}

float Clock::StepFraction() const {
  return static_cast<float>(std::clamp(accumulator / FIXED_STEP, 0.0, 1.0));
}

void Clock::BeginStep() {
  ++stepCount;
  stepTime += FIXED_STEP;
  inStep = true;
}

void Clock::EndStep() { inStep = false; }

}  // namespace engine
