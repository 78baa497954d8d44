#pragma once

namespace engine {

/// A part of the engine that takes part in the loop (physics, tweens, input, UI,
/// audio, drawing). The engine owns its subsystems and calls each hook on every
/// subsystem in the order they were added; see `Engine::RunFrame` for where each call
/// falls in a frame. Durations are seconds.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Start of the frame, before any step: read input.
  virtual void BeginFrame() {}
  /// First part of a physics step, right after the components' `PhysicsStep()`: what
  /// moves things for this step (the physics-clock tweens), so the world's step
  /// below carries what was moved.
  virtual void BeforePhysicsStep(float /*seconds*/) {}
  /// The world's step and the delivery of its contacts, after everything has moved
  /// (`BeforePhysicsStep` of every subsystem) and before the routines waiting for a step.
  virtual void PhysicsStep(float /*seconds*/) {}
  /// Last part of a physics step, after the routines waiting for it.
  virtual void AfterPhysicsStep(float /*seconds*/) {}
  /// After `Frame()` and the frame's routines (tweens run here).
  virtual void Frame(float /*gameSeconds*/, float /*realSeconds*/) {}
  /// After `AfterFrame()`: draw.
  virtual void Draw() {}
  /// After the end-of-frame destroys.
  virtual void EndFrame() {}
  /// Writes what this subsystem kept back while saves were deferred (`Engine::DeferSaves`):
  /// called when the deferral ends and when the game goes to the background. A subsystem
  /// that defers also writes its changes when it is destroyed.
  virtual void FlushSaves() {}
};

}  // namespace engine
