#pragma once

#include "engine/core/component.hpp"

#include <chrono>

namespace app {

/// Paces a headless run on the wall clock: after each frame it sleeps until as much wall
/// time has passed as the simulated real clock has, so a developer's tools (the data
/// server) can work on the game while it runs. The game itself plays exactly as unpaced:
/// the simulated clocks, and so the summary and the trace, are the same. Put it on an
/// object kept across loads; main thread only.
class RealtimePacing final : public engine::Component {
 protected:
  void Started() override;
  void AfterFrame() override;

 private:
  std::chrono::steady_clock::time_point wallStart;
  double simulatedStart = 0.0;
};

}  // namespace app
