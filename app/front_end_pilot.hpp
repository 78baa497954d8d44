#pragma once

#include "engine/core/handle.hpp"
#include "profile/game_mode.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

/// Plays the front end as a finger does: finds a button by its object's name, waits until
/// the interface's hit test at its centre answers that button, and taps it through the
/// scripted input queue. Notes the screens it passes through. Main thread only.
class FrontEndPilot {
 public:
  /// Frames any one screen may take before the pilot gives up on it.
  static constexpr int MAX_WAIT_FRAMES = 1800;

  FrontEndPilot(engine::Engine& game, engine::SceneObject& canvasRoot, std::vector<std::string>& screens);

  /// Runs frames until `condition` holds; false when it still does not after `maxFrames`.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = MAX_WAIT_FRAMES);
  /// Taps the button named `name` once it can be hit (of several so named, the one a finger
  /// can reach); false (logged) when none can within `maxFrames`.
  bool Press(const std::string& name, int maxFrames = MAX_WAIT_FRAMES);
  /// Taps `button` once it can be hit; false when it cannot within `maxFrames` (not
  /// logged: the caller knows another way) or is gone.
  bool Press(const engine::Ref<engine::Button>& button, int maxFrames);
  /// From the launch to the running match of `mode`: the launch loading, home, the mode
  /// selection, the big-cube offer (declined) when it comes, the loading screen.
  bool PlayFromLaunch(GameMode mode);
  /// The home screen is back after a match.
  bool BackHome();
  void Pass(std::string screen) { screens.push_back(std::move(screen)); }

 private:
  engine::Button* Find(const std::string& name) const;
  /// Waits for `find`'s button to be hittable and still, then taps its centre.
  bool PressWhenStill(const std::function<engine::Button*()>& find, int maxFrames);
  bool Hittable(engine::Button& button) const;

  engine::Engine& game;
  engine::SceneObject& canvasRoot;
  std::vector<std::string>& screens;
};

}  // namespace app
