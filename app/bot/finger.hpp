#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {
class Button;
class Engine;
class Visual;
}  // namespace engine

namespace app {

/// Presses interface buttons as a finger does: waits until the interface's hit test at a
/// button's centre answers that button and the button has stood still for two frames
/// (popups grow and slide in), then taps its centre through the scripted input queue.
/// Runs the engine's frames while it waits. Main thread only.
class Finger {
 public:
  explicit Finger(engine::Engine& game) : game(game) {}

  /// Runs frames until `condition` holds; false when it still does not after `maxFrames`.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  /// Taps the button `find` answers (looked up again every frame; nullptr while there is
  /// none) once it can be hit and stands still. `whileCovered` (may be empty) is asked in
  /// every frame in which the button is there but cannot be hit, and true from it gives up
  /// at once. False when it is not tapped within `maxFrames`.
  bool PressWhenStill(const std::function<engine::Button*()>& find, int maxFrames,
                      const std::function<bool(engine::Button&)>& whileCovered = {});
  engine::Engine& Game() const { return game; }
  /// A press and release at the screen point (pixels), and the three frames they take.
  void Tap(glm::vec2 at);

  /// The topmost raycast target at `button`'s centre (the button's own picture when it can
  /// be hit), or nullptr.
  engine::Visual* TopAt(engine::Button& button) const;
  /// Why a finger cannot press `button`, for messages: "covered by /Canvas/…" with the
  /// object path of what lies over it, or that it is off screen or switched off.
  std::string WhyNot(engine::Button& button) const;

 private:
  engine::Engine& game;
};

}  // namespace app
