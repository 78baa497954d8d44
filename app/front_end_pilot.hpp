#pragma once

#include "app/bot/finger.hpp"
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
  /// Popups that opened by themselves a press may close on its way.
  static constexpr int MAX_POPUPS_IN_THE_WAY = 3;
  /// The name of every popup's X.
  static constexpr const char* CLOSE_BUTTON = "Close";

  FrontEndPilot(engine::Engine& game, engine::SceneObject& canvasRoot, std::vector<std::string>& screens);

  /// Runs frames until `condition` holds; false when it still does not after `maxFrames`.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = MAX_WAIT_FRAMES);
  /// Taps the button named `name` in `within`'s tree (none: the whole interface) once it can
  /// be hit (of several so named, the one a finger can reach), closing on the way an open
  /// popup that lies over it (noted as a screen passed); false (logged, `Problem` says why)
  /// when it cannot within `maxFrames`.
  bool Press(const std::string& name, int maxFrames = MAX_WAIT_FRAMES, const engine::SceneObject* within = nullptr);
  /// Taps `button` once it can be hit; false when it cannot within `maxFrames` (not
  /// logged: the caller knows another way) or is gone.
  bool Press(const engine::Ref<engine::Button>& button, int maxFrames);
  /// From the launch to the running match of `mode`: the launch loading, home, the mode
  /// selection, the big-cube offer (declined) when it comes, the loading screen.
  bool PlayFromLaunch(GameMode mode);
  /// The home screen is back after a match.
  bool BackHome();
  void Pass(std::string screen) { screens.push_back(std::move(screen)); }
  /// Why the last press by name failed (what lay over the button), or empty.
  const std::string& Problem() const { return problem; }

 private:
  engine::Button* Find(const std::string& name, const engine::SceneObject& within) const;
  bool Hittable(engine::Button& button) const;

  Finger finger;
  engine::SceneObject& canvasRoot;
  std::vector<std::string>& screens;
  std::string problem;
};

}  // namespace app
