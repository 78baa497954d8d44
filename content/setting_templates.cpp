#include "content/setting_templates.hpp"

#include "content/interface_templates.hpp"
#include "content/meta_widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/swap_image_toggle.hpp"
#include "ui/meta/change_name_popup.hpp"
#include "ui/meta/setting_menu.hpp"

#include <string>

namespace {

constexpr glm::vec2 SWITCH_SIZE{220.0f, 120.0f};
const engine::Color SWITCH_OFF{0.62f, 0.62f, 0.66f, 1.0f};

Quilnar::SwapImageToggle& Switch(UiKit& kit, engine::SceneObject& panel, const char* name, float y) {
  PlacedLabel(panel, std::string(name) + "Label", name, {-170.0f, y}, {400.0f, 100.0f}, UI_BUTTON_SIZE, UI_DARK_TEXT);
  engine::Button& button = AddButton(kit, panel, name, "", {230.0f, y}, SWITCH_SIZE, engine::WHITE);
  UiClick::Listen(button, {});  // the click sounds before the switch acts
  Quilnar::SwapImageToggle& toggle = button.Object().Add<Quilnar::SwapImageToggle>();
  toggle.onImage = kit.Box(SWITCH_SIZE, UI_BUTTON_GREEN);
  toggle.offImage = kit.Box(SWITCH_SIZE, SWITCH_OFF);
  toggle.SetIsOn(true);
  return toggle;
}

}  // namespace

engine::Template<SettingMenu> MakeSettingMenuTemplate(std::shared_ptr<UiKit> kit) {
  return {"SettingMenu", [kit](engine::SceneObject& root) -> SettingMenu& {
            Stretch(root);
            root.Add<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, UI_DIM_OPACITY});
            SettingMenu& menu = root.Add<SettingMenu>();
            engine::SceneObject& group = PlacedChild(root, "ToggleGroup", {0.0f, 300.0f}, {860.0f, 820.0f});
            group.Add<engine::Image>(kit->Box({860.0f, 820.0f}, engine::WHITE)).SetColor(UI_PANEL);
            PlacedLabel(group, "Title", "SETTINGS", {0.0f, 320.0f}, {800.0f, 110.0f}, UI_TITLE_SIZE, UI_DARK_TEXT);
            menu.toggleGroup = group;
            menu.vibrationToggle = Switch(*kit, group, "Vibration", 150.0f);
            menu.soundToggle = Switch(*kit, group, "Sound", 0.0f);
            menu.musicToggle = Switch(*kit, group, "Music", -150.0f);
            engine::Button& close = AddButton(*kit, group, "Close", "CLOSE", {0.0f, -310.0f}, {360.0f, 130.0f},
                                              UI_BUTTON_RED);
            OnPress(close, menu, [](SettingMenu& m) { m.HidePopup(); });
            return menu;
          }};
}

engine::Template<ChangeNamePopup> MakeChangeNamePopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"ChangeNamePopup", [kit](engine::SceneObject& root) -> ChangeNamePopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "YOUR NAME", .panelSize = {900, 700}});
            ChangeNamePopup& popup = root.Add<ChangeNamePopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            engine::Image& box = PlacedBox(*kit, panel, "NameInput", {0.0f, 60.0f}, {760.0f, 140.0f}, engine::WHITE);
            box.SetTakesPresses(true);
            engine::TextInput& input = box.Object().Add<engine::TextInput>();
            engine::Text& shown = PlacedLabel(box.Object(), "Text", "", {0.0f, 0.0f}, {720.0f, 120.0f},
                                              UI_BUTTON_SIZE, UI_DARK_TEXT);
            engine::Text& hint = PlacedLabel(box.Object(), "Placeholder", "Type a name", {0.0f, 0.0f},
                                             {720.0f, 120.0f}, UI_BUTTON_SIZE, SWITCH_OFF, false);
            input.SetLabel(&shown);
            input.SetPlaceholder(&hint);
            popup.nameInput = input;
            engine::Button& confirm = AddButton(*kit, panel, "Confirm", "OK", {0.0f, -190.0f}, {360.0f, 150.0f},
                                                UI_BUTTON_GREEN);
            OnPress(confirm, popup, [](ChangeNamePopup& p) { p.OnConfirmClick(); });
            return popup;
          }};
}
