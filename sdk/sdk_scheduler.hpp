#pragma once

#include "engine/core/subsystem.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

/// Delivers the stand-ins' asynchronous answers on the main thread, the way the
/// platform packages do on a phone: an answer is due a number of seconds of real
/// time after it was asked for (unaffected by the game's time scale) and runs in the
/// engine's frame, after the components' `Frame()`. Headless the real clock is
/// simulated, so answers arrive on exact frames. An answer is never run inside the
/// call that asked for it, even with no delay: it comes in the next frame at the earliest.
class SdkScheduler : public engine::Subsystem {
 public:
  /// The scheduler of `engine`, added on first use.
  static SdkScheduler& Of(engine::Engine& engine);
  static SdkScheduler& Of();

  /// Runs `answer` once `realSeconds` (0 or less: none) of real time have passed.
  /// Answers due in the same frame run in the order they were asked for. An exception
  /// thrown by an answer is logged and the other answers still run.
  void After(double realSeconds, std::function<void()> answer);
  /// Answers still waiting.
  std::size_t PendingCount() const { return pending.size(); }
  /// Seconds of real time this scheduler has counted.
  double Now() const { return now; }

  void Frame(float gameSeconds, float realSeconds) override;

 private:
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> answer;
  };
  std::vector<Pending> pending;
  std::vector<Pending> running;
  double now = 0.0;
  std::uint64_t nextOrder = 0;
};

}  // namespace sdk
