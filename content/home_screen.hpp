#pragma once

#include "content/meta_screens.hpp"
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

/// Builds the home screen under `screens` (its content starts shown) and wires its buttons;
/// `metaButtons`, when given, receives the buttons the meta-game's popups grow out of
/// (owned by the screen; for building only).
HomeUI& BuildHomeScreen(UiKit& kit, engine::SceneObject& screens, MetaHomeButtons* metaButtons = nullptr);
/// Builds, in the popup layer and in this drawing order, the mode selection, the match
/// loading screen (its content hidden; four opponent rows) and the big-cube offer: the
/// loading screen covers the mode selection, which stays open while it loads, and the
/// offer comes over the loading screen. Registers the two popups (closed).
LoadingUI& BuildModePopupsAndLoading(std::shared_ptr<UiKit> kit, PopupManager& popups, FlagResource& flags);
/// Builds the launch loading screen on a canvas of its own, over everything; it runs
/// when the scene starts and destroys itself when done.
void BuildLaunchLoading(UiKit& kit, engine::Scene& scene);
