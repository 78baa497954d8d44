#pragma once

namespace engine {
class Scene;
}
class CameraManager;

/// The scene's cameras: the camera manager's object "CameraManager" (a `Photographer`)
/// with the home camera "HomeCam" (on) and the shared game camera "BasicGameCam" (off
/// until a match switches to it) as children. Both render a depth texture (`CameraSetup`).
/// The game camera's place is its offset from the followed train; it looks a little
/// ahead of the train, as the arenas' own cameras do.
class CameraRig {
 public:
  /// Builds the rig at the scene's root and returns its manager, wired to both cameras.
  static CameraManager& Create(engine::Scene& scene);
};
