#pragma once

#include <cstdint>

namespace engine {

class Engine;

/// Runs the loop without a window, on the simulated clock: exact and repeatable.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(Engine& engine) : engine(engine) {}
  /// Runs `frames` frames (fewer when the game asks to quit). Returns the frames run.
  std::uint64_t RunFrames(std::uint64_t frames);
  /// Runs frames until `seconds` of game time have passed. While the game is frozen
  /// (time scale 0) the real clock counts instead, so a frozen game still comes to an end.
  std::uint64_t RunSeconds(double seconds);

 private:
  Engine& engine;
};

}  // namespace engine
