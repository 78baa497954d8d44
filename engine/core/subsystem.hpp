#pragma once

namespace engine {

/// A part of the engine that takes part in the loop (physics, tweens, input, UI,
/// audio, drawing). The engine owns its subsystems and calls them in the order they
/// were added; see `Engine::RunFrame` for where each call falls in a frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Start of the frame, before any step: read input.
  virtual void BeginFrame() {}
  /// One physics step, before the components' `PhysicsStep()`.
  virtual void PhysicsStep(float /*seconds*/) {}
  /// After the components' `PhysicsStep()` and the routines waiting for the step.
  virtual void AfterPhysicsStep(float /*seconds*/) {}
  /// After `Frame()` and the frame's routines (tweens run here).
  virtual void Frame(float /*gameSeconds*/, float /*realSeconds*/) {}
  /// After `AfterFrame()`: draw.
  virtual void Draw() {}
  /// After the end-of-frame destroys.
  virtual void EndFrame() {}
};

}  // namespace engine
