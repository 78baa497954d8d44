#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class Scene;
class SceneObject;
class Text;
class UiRect;
}  // namespace engine
class CoinDisplay;
class MoveToSafeArea;
class Popup;
class PopupManager;
class UIManager;

// The authored pieces of the screen and popup framework: the main canvas with its
// managers, the toast, the coin counter, the flying coins, and the frame every popup
// is built in.

/// Number of flying coins of a coin grant, and how far they spread before flying home.
inline constexpr int FLYING_COIN_COUNT = 8;
inline constexpr float FLYING_COIN_SPREAD = 260.0f;

/// The coin counter: a dark rounded box with a coin and the count, 320 × 120.
engine::Template<CoinDisplay> MakeCoinDisplayTemplate(std::shared_ptr<UiKit> kit);
/// One flying coin picture, 96 × 96, inactive.
engine::Template<engine::Image> MakeFlyingCoinTemplate(std::shared_ptr<UiKit> kit);
/// The toast label: white bold 52, 1000 wide, inactive.
engine::Template<engine::Text> MakeToastTemplate();

/// The main canvas (1080 × 1920 reference) with, in drawing order: "Screens" (where the
/// home screen and the in-match display go), "Header" (a top bar in the safe area with
/// the coin counter), "Popups" (the `PopupManager`, under which popups are made),
/// "CoinFx" (the flying coins) and the toast. The canvas's object carries the
/// `MoveToSafeArea` and the `UIManager`, whose fields are wired; the profile's coin
/// changes reach the counter.
engine::Template<engine::Canvas> MakeMainCanvasTemplate(std::shared_ptr<UiKit> kit);

/// The main canvas built into `scene`, and its managers.
struct InterfaceObjects {
  engine::Canvas& canvas;
  UIManager& ui;
  PopupManager& popups;
  CoinDisplay& coins;
  MoveToSafeArea& safeArea;
};
InterfaceObjects BuildInterface(engine::Scene& scene, std::shared_ptr<UiKit> kit);

/// How a popup's frame looks.
struct PopupFrameDefinition {
  std::string title;
  /// The panel's size in canvas units.
  glm::vec2 panelSize{920.0f, 1200.0f};
  engine::Color panelColor = UI_PANEL;
  bool closeButton = true;
  /// Built closed (root inactive, background off), as a popup placed in the scene starts.
  bool startHidden = false;
};

/// The parts of a built frame, for the popup that fills it.
struct PopupFrame {
  engine::SceneObject* root = nullptr;    ///< the popup's first child: what the variant animates
  engine::SceneObject* panel = nullptr;   ///< the rounded panel; put the popup's content here
  engine::UiRect* header = nullptr;       ///< the title bar at the panel's top
  engine::Text* title = nullptr;
  engine::Button* closeButton = nullptr;  ///< top right of the panel; nullptr without one
};

/// Builds a popup's frame on `popupObject` (inside a template build): a full-screen
/// dimming background at `UI_DIM_OPACITY` that takes every press behind it, the root, a
/// rounded panel with its title bar and, when asked, a close button. Add the popup
/// component afterwards and `WireCloseButton` it.
PopupFrame BuildPopupFrame(UiKit& kit, engine::SceneObject& popupObject, const PopupFrameDefinition& definition);
/// The close button closes the popup (with its animation, after the click sound).
void WireCloseButton(Popup& popup, engine::Button& closeButton);
