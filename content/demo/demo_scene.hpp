#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The scene the windowed game shows until the match is playable: a lit arena floor
/// with a faint grid and walls, rounded cubes of the first value colours with their
/// numbers on top (one circling, one in a translucent bubble, sparks over the biggest),
/// and an interface panel with a title, a cooldown ring, a bar, a label and a button.
/// A press shows a joystick-like marker under the finger. Everything is made by code.
class DemoScene {
 public:
  /// Builds the scene into `scene` (cameras, objects, canvas) and starts the home music.
  static void Build(engine::Scene& scene);
};

}  // namespace content
