#pragma once

#include "content/ui_kit.hpp"

#include <memory>

namespace engine {
class Scene;
class SceneObject;
}
class FlagResource;
class HomeUI;
class LoadingUI;
class PopupManager;

// The authored front door of the game: the home screen over the showcase train, the
// mode selection and big-cube offer, the match loading screen and the launch loading
// screen. Every button plays the interface click, then its action.

/// Builds the home screen under `screens` (its content starts shown) and wires its buttons.
HomeUI& BuildHomeScreen(UiKit& kit, engine::SceneObject& screens);
/// Builds the mode selection and the big-cube offer as popups placed under the popup
/// layer (closed) and registers them.
void BuildModePopups(std::shared_ptr<UiKit> kit, PopupManager& popups);
/// Builds the match loading screen under `screens` (its content hidden), with four opponent rows.
LoadingUI& BuildLoadingScreen(UiKit& kit, engine::SceneObject& screens, FlagResource& flags);
/// Builds the launch loading screen on a canvas of its own, over everything; it runs
/// when the scene starts and destroys itself when done.
void BuildLaunchLoading(UiKit& kit, engine::Scene& scene);
