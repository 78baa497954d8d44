#include "app/realtime_pacing.hpp"

#include "engine/core/engine.hpp"

#include <thread>

namespace app {

void RealtimePacing::Started() {
  wallStart = std::chrono::steady_clock::now();
  simulatedStart = GetEngine().GetClock().RealTime();
}

void RealtimePacing::AfterFrame() {
  const double ahead = GetEngine().GetClock().RealTime() - simulatedStart;
  const auto due = wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(ahead));
  // It never runs ahead of the wall clock; a run that fell behind (a slow build) goes on
  // unpaced until it is back on time.
  std::this_thread::sleep_until(due);
}

}  // namespace app
