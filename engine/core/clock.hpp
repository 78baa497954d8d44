#pragma once

#include <cstdint>

namespace engine {

/// The run's clocks. Game time is scaled by the time scale and stops at 0; real
/// time is not. Headless, real time is simulated (each frame lasts 1 / target
/// frame rate), so runs are exact and repeatable. Advanced by the engine loop only.
class Clock {
 public:
  static constexpr float FIXED_STEP = 0.02f;           ///< seconds of game time per physics step
  static constexpr int MAX_STEPS_PER_FRAME = 5;        ///< catch-up limit for a slow frame
  static constexpr float MAX_FRAME_DELTA = FIXED_STEP * MAX_STEPS_PER_FRAME;  ///< longest game-time frame

  /// Seconds of game time: of the current frame, or of the current physics step inside one.
  double GameTime() const { return inStep ? stepTime : gameTime; }
  /// Seconds of real time since the start.
  double RealTime() const { return realTime; }
  /// Scaled length of this frame in seconds; inside a physics step, the step length.
  float TickSeconds() const { return inStep ? FIXED_STEP : tickSeconds; }
  /// Unscaled length of this frame in seconds.
  float UnscaledTickSeconds() const { return unscaledTickSeconds; }
  /// This frame's real length exactly as the loop gave it (a replay keeps it to the bit).
  double FrameRealSeconds() const { return frameRealSeconds; }
  float StepSeconds() const { return FIXED_STEP; }
  /// Game time of the latest physics step.
  double StepTime() const { return stepTime; }
  bool InPhysicsStep() const { return inStep; }
  /// How far game time has gone past the latest physics step, in steps (0..1): where
  /// drawing puts moving objects between their last two step poses.
  float StepFraction() const;

  float TimeScale() const { return timeScale; }
  /// 0 freezes game time (and with it the physics steps); negative values count as 0.
  void SetTimeScale(float scale) { timeScale = scale > 0.0f ? scale : 0.0f; }

  std::uint64_t FrameCount() const { return frameCount; }
  std::uint64_t StepCount() const { return stepCount; }

  /// Frames per second the loop aims at (and simulates headless). At least 1.
  int TargetFrameRate() const { return targetFrameRate; }
  void SetTargetFrameRate(int fps) { targetFrameRate = fps < 1 ? 1 : fps; }

  // The loop's side.
  /// Starts a frame that lasted `realDelta` seconds; returns how many physics steps it owes.
  int BeginFrame(double realDelta);
  void BeginStep();
  void EndStep();

 private:
  double gameTime = 0.0;
  double realTime = 0.0;
  double stepTime = 0.0;
  double accumulator = 0.0;
  double frameRealSeconds = 0.0;
  float tickSeconds = 0.0f;
  float unscaledTickSeconds = 0.0f;
  float timeScale = 1.0f;
  std::uint64_t frameCount = 0;
  std::uint64_t stepCount = 0;
  int targetFrameRate = 60;
  bool inStep = false;
};

}  // namespace engine
