#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Which clock moves a tween.
enum class TweenClock {
  Game,         ///< scaled game time, stepped every frame; stops while the time scale is 0
  Real,         ///< unscaled real time, stepped every frame; runs while the game is frozen
  PhysicsStep,  ///< the fixed physics step, stepped after each step's `PhysicsStep()`, before the world steps
};

/// Whether a transform helper works on world values or on values relative to the parent.
enum class Space { World, Local };

enum class Axis { X = 0, Y = 1, Z = 2 };

/// How a rotation helper turns.
enum class Turn {
  Shortest,  ///< the shortest way between the two orientations
  Full,      ///< through the Euler angles given, so 720 degrees makes two whole turns
};

/// `Tween::Looped` count that never ends.
inline constexpr int LOOP_FOREVER = -1;

/// How `TweenSystem::FollowPath` runs along its points.
struct PathOptions {
  /// Points (and the object's position and facing) are world or parent-relative values.
  Space space = Space::World;
  /// Pieces each curved segment between two points is measured in; more is smoother.
  int samplesPerSegment = 10;
  /// Same speed all along (by distance); otherwise every segment takes the same time.
  bool constantPace = true;
  /// Turn the object so that its forward (+z) points along the path.
  bool faceAlong = false;
  /// Come back from the last point to the first along the curve.
  bool closed = false;
  /// Up direction kept while facing along the path.
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
