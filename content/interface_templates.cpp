/*
 * Builds the screen framework: one canvas with its layers and managers, and the frame that popups
 * are laid out in. MakeMainCanvasTemplate prepares the counter, coin and toast templates, then its
 * build function creates them in their layers and links the managers to them. BuildInterface
 * creates that canvas in a scene and returns references to it and its managers. Popups take a
 * separate path: BuildPopupFrame lays out the parts on an object, and WireCloseButton later ties
 * the close button to the popup component.
 */
#include "content/interface_templates.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/framework/earn_coin_fx.hpp"
#include "ui/framework/move_to_safe_area.hpp"
#include "ui/framework/popup.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/framework/ui_manager.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
constexpr glm::vec2 TOP_RIGHT{1.0f, 1.0f};
// Shared by the canvas's top bar and the title bar of popup frames, so a change here resizes both.
constexpr float HEADER_HEIGHT = 160.0f;
const engine::Color COUNTER_BACK{0.10f, 0.12f, 0.18f, 0.85f};

// The points are evenly spaced on a circle round the layer's centre: with 8 coins they are 45
// degrees apart, point 0 at (260, 0) and point 2 at (0, 260). Points and coins use the same count,
// so the two lists match in length.
void BuildFlyingCoins(engine::SceneObject& layer, EarnCoinFx& fx,
                      const engine::Template<engine::Image>& coin) {
  for (int i = 0; i < FLYING_COIN_COUNT; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / FLYING_COIN_COUNT;
    engine::SceneObject& point = Child(layer, "Point" + std::to_string(i));
    AddRect(point, CENTRE, CENTRE, CENTRE,
            FLYING_COIN_SPREAD * glm::vec2(std::cos(angle), std::sin(angle)), glm::vec2(10.0f));
    fx.arrPoint.emplace_back(point);
  }
  for (int i = 0; i < FLYING_COIN_COUNT; ++i) {
    engine::Image& image = layer.GetScene().Create(coin, &layer);
    image.Object().SetName("Coin" + std::to_string(i));
    fx.coinImages.emplace_back(image);
  }
}

}  // namespace

engine::Template<CoinDisplay> MakeCoinDisplayTemplate(std::shared_ptr<UiKit> kit) {
  return {"CoinDisplay", [kit](engine::SceneObject& root) -> CoinDisplay& {
            AddRect(root, TOP_RIGHT, TOP_RIGHT, TOP_RIGHT, {-30.0f, -20.0f}, {320.0f, 120.0f});
            CoinDisplay& counter = root.Add<CoinDisplay>();
            engine::SceneObject& group = Child(root, "Main");
            Stretch(group);
            group.Add<engine::Image>(kit->Box({320.0f, 120.0f}, engine::WHITE)).SetColor(COUNTER_BACK);
            // Must stay the group's first child: MakeMainCanvasTemplate takes Child(0) of the
            // counter's main as the coins' target.
            engine::SceneObject& icon = Child(group, "Icon");
            AddRect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, CENTRE, {62.0f, 0.0f}, {88.0f, 88.0f});
            icon.Add<engine::Image>(kit->Coin()).SetTakesPresses(false);
            engine::SceneObject& label = Child(group, "Label");
            engine::UiRect& area = Stretch(label);  // the counter, less the coin's room on its left
            // Leaves 320 - 130 = 190 for the digits, from 120 to 310, clear of the coin, which
            // ends at 62 + 44 = 106.
            area.SetSizeOffset({-130.0f, 0.0f});
            area.SetAnchoredPosition({55.0f, 0.0f});
            engine::Text& text = AddLabel(label, "0", UI_BUTTON_SIZE, engine::WHITE);
            text.SetAlignment(engine::TextAlignment::Center);
            counter.main = group;
            counter.coinText = text;
            return counter;
          }};
}

engine::Template<engine::Image> MakeFlyingCoinTemplate(std::shared_ptr<UiKit> kit) {
  return {"FlyingCoin", [kit](engine::SceneObject& root) -> engine::Image& {
            AddRect(root, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, {96.0f, 96.0f});
            engine::Image& image = root.Add<engine::Image>(kit->Coin());
            image.SetTakesPresses(false);
            root.SetOn(false);
            return image;
          }};
}

engine::Template<engine::Text> MakeToastTemplate() {
  return {"Toast", [](engine::SceneObject& root) -> engine::Text& {
            AddRect(root, CENTRE, CENTRE, CENTRE, {0.0f, UIManager::TOAST_START_Y}, {1000.0f, 120.0f});
            engine::Text& label = AddLabel(root, "", UI_BUTTON_SIZE, engine::WHITE);
            root.SetOn(false);
            return label;
          }};
}

engine::Template<engine::Canvas> MakeMainCanvasTemplate(std::shared_ptr<UiKit> kit) {
  const auto counterTemplate = MakeCoinDisplayTemplate(kit);
  const auto coinTemplate = MakeFlyingCoinTemplate(kit);
  const auto toastTemplate = MakeToastTemplate();
  // iconOfRank gets these in order, so index 0 is the medal of rank 0. Building the template again
  // reuses the same textures.
  std::vector<std::shared_ptr<engine::Texture>> medals;
  for (int rank = 0; rank < MEDAL_COUNT; ++rank) medals.push_back(MakeMedalTexture(rank, 128));
  return {"Canvas", [=](engine::SceneObject& root) -> engine::Canvas& {
            engine::Canvas& canvas = root.Add<engine::Canvas>();
            engine::Scene& scene = root.GetScene();
            Stretch(Child(root, "Screens"));

            engine::SceneObject& header = Child(root, "Header");
            engine::UiRect& headerRect =
                AddRect(header, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, HEADER_HEIGHT});
            // The anchors span the parent's width and meet at its top, so an offset of 0 means
            // full width and 160 is the actual height.
            headerRect.SetSizeOffset({0.0f, HEADER_HEIGHT});
            CoinDisplay& counter = scene.Create(counterTemplate, &header);

            engine::SceneObject& popupLayer = Child(root, "Popups");
            Stretch(popupLayer);
            PopupManager& popups = popupLayer.Add<PopupManager>();

            engine::SceneObject& fxLayer = Child(root, "CoinFx");
            Stretch(fxLayer);
            EarnCoinFx& fx = fxLayer.Add<EarnCoinFx>();
            BuildFlyingCoins(fxLayer, fx, coinTemplate);
            // The icon is found by its position, not its name. Without a main group or a first
            // child, the target is not assigned here.
            if (engine::SceneObject* icon = counter.main ? counter.main->Child(0) : nullptr) fx.target = icon;

            engine::Text& toast = scene.Create(toastTemplate, &root);

            MoveToSafeArea& safeArea = root.Add<MoveToSafeArea>();
            safeArea.needInSafeZone.emplace_back(headerRect);
            popups.moveToSafeArea = safeArea;

            UIManager& ui = root.Add<UIManager>();
            ui.toastText = toast;
            ui.earnCoinFx = fx;
            ui.iconOfRank = medals;
            return canvas;
          }};
}

// The finds are dereferenced without a check and rely on where the template puts things: the
// UIManager and MoveToSafeArea on the canvas's own object, the PopupManager and CoinDisplay
// further down. The profile is connected once the counter exists. The result holds references and
// owns nothing.
InterfaceObjects BuildInterface(engine::Scene& scene, std::shared_ptr<UiKit> kit) {
  engine::Canvas& canvas = scene.Create(MakeMainCanvasTemplate(std::move(kit)));
  engine::SceneObject& root = canvas.Object();
  CoinDisplay::ConnectProfile();
  return {canvas, *root.Find<UIManager>(), *root.FindInTree<PopupManager>(), *root.FindInTree<CoinDisplay>(),
          *root.Find<MoveToSafeArea>()};
}

PopupFrame BuildPopupFrame(UiKit& kit, engine::SceneObject& popupObject, const PopupFrameDefinition& definition) {
  PopupFrame frame;
  Stretch(popupObject);
  // The dim is on the popup object itself, outside the root, so it does not move when the root is
  // animated.
  engine::Image& dim = popupObject.Add<engine::Image>();
  dim.SetColor({0.0f, 0.0f, 0.0f, UI_DIM_OPACITY});

  engine::SceneObject& root = Child(popupObject, "Root");
  Stretch(root);
  frame.root = &root;

  engine::SceneObject& panel = Child(root, "Panel");
  AddRect(panel, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, definition.panelSize);
  panel.Add<engine::Image>(kit.Box(definition.panelSize, engine::WHITE)).SetColor(definition.panelColor);
  frame.panel = &panel;

  engine::SceneObject& header = Child(panel, "Header");
  const glm::vec2 barSize{definition.panelSize.x, HEADER_HEIGHT};
  frame.header = &AddRect(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, barSize);
  header.Add<engine::Image>(kit.Box(barSize, engine::WHITE)).SetColor(UI_TITLE_BAR);
  engine::SceneObject& title = Child(header, "Title");
  Stretch(title);
  frame.title = &AddLabel(title, definition.title, UI_TITLE_SIZE, engine::WHITE);

  if (definition.closeButton) {
    engine::Button& close = AddButton(kit, panel, "Close", "X", {0.0f, 0.0f}, glm::vec2(UI_MIN_TOUCH), UI_BUTTON_RED);
    // Replaces the placement AddButton gave: the button is now centred 40 in from the panel's top
    // and right edges.
    AddRect(close.Object(), TOP_RIGHT, TOP_RIGHT, CENTRE, {-40.0f, -40.0f}, glm::vec2(UI_MIN_TOUCH));
    frame.closeButton = &close;
  }
  // Both must go: with the root alone switched off, the dim would still darken the screen and take
  // presses. The popup object itself stays on.
  if (definition.startHidden) {
    root.SetOn(false);
    dim.SetEnabled(false);
  }
  return frame;
}

// Kept apart from BuildPopupFrame because it needs the popup component, which is added after the
// frame. It takes a reference, so check that frame.closeButton is not null first. A click after
// the popup is gone does nothing.
void WireCloseButton(Popup& popup, engine::Button& closeButton) {
  const engine::Ref<Popup> target(popup);
  UiClick::Listen(closeButton, [target] {
    if (Popup* open = target.Get()) open->Close();
  });
}
