/*
 * Builds two screens as templates: the settings panel with its six switches and the popup for
 * typing a name. Each template holds a builder that receives an empty root object, adds the
 * component that runs the screen, creates the visible children and stores links to them in that
 * component's fields. The switches come from one helper, which paints an on and an off picture and
 * gives both to a toggle. Presses go back to the component through small functions that receive it
 * as their argument.
 */
#include "content/setting_templates.hpp"

#include "content/accessible_looks.hpp"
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

#include <algorithm>
#include <string>

namespace {

// Used for both the button and its painted pictures, so a change here resizes them together.
constexpr glm::vec2 SWITCH_SIZE{220.0f, 120.0f};
const engine::Color SWITCH_OFF{0.62f, 0.62f, 0.66f, 1.0f};

// The size is used twice in the settings builder, for the group and for its background box. The y
// values of the title, rows and close button are written for this height and do not follow it.
constexpr float PANEL_WIDTH = 860.0f;
constexpr float PANEL_HEIGHT = 1240.0f;
// Distance between the centres of neighbouring rows. A switch is 120 high, so 130 leaves a gap of
// 10 between two of them.
constexpr float ROW = 130.0f;
// The accessibility switches' longer names, a little smaller than the others.
constexpr float ACCESSIBILITY_LABEL_SIZE = 44.0f;

// A switch's picture: its box with a white knob at the right when on, at the left when off,
// so its state reads by shape as well as by colour.
std::shared_ptr<engine::Texture> SwitchPicture(UiKit& kit, const engine::Color& colour, bool on) {
  // The box is only read. The knob goes into a new texture of the same size, whose name adds "_On"
  // or "_Off" so the two states can be told apart.
  const std::shared_ptr<engine::Texture> box = kit.Box(SWITCH_SIZE, colour);
  auto picture = engine::Texture::Create(box->Name() + (on ? "_On" : "_Off"), box->Width(), box->Height());
  const float h = static_cast<float>(box->Height());
  // Knob position and radius are fractions of the texture, not fixed pixels. For a box of 220 by
  // 120 pixels the knob's centre is at x 165 when on and 55 when off, with a radius of 36.
  const glm::vec2 knob{(on ? 0.75f : 0.25f) * static_cast<float>(box->Width()), 0.55f * h};
  const float radius = 0.3f * h;
  for (int y = 0; y < box->Height(); ++y)
    for (int x = 0; x < box->Width(); ++x) {
      engine::Color c = box->GetPixel(x, y);
      // The half pixel measures from the pixel's centre, so the knob comes out symmetrical.
      const float d = glm::distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), knob);
      // Coverage of the pixel by the knob, with a soft rim one pixel wide: with radius 36, a
      // distance of 35.5 or less gives 1, 36 gives 0.5, and 36.5 or more gives 0.
      const float inside = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      // Fully transparent pixels of the box are left as they are, so the knob cannot paint outside
      // its shape.
      if (c.a > 0.0f) c = glm::mix(c, engine::WHITE, inside);
      picture->SetPixel(x, y, c);
    }
  return picture;
}

// One switch row: the label on the left (`text`, or the switch's name), the switch on the right.
Quilnar::SwapImageToggle& Switch(UiKit& kit, engine::SceneObject& panel, const char* name, float y,
                                 const char* text = nullptr, float size = UI_BUTTON_SIZE) {
  // The label object gets the suffix "Label", which keeps its name distinct from the button, named
  // plainly `name`.
  PlacedLabel(panel, std::string(name) + "Label", text ? text : name, {-150.0f, y}, {520.0f, 110.0f}, size,
              UI_DARK_TEXT);
  engine::Button& button = AddButton(kit, panel, name, "", {230.0f, y}, SWITCH_SIZE, engine::WHITE);
  UiClick::Listen(button, {});  // the click sounds before the switch acts
  Quilnar::SwapImageToggle& toggle = button.Object().Add<Quilnar::SwapImageToggle>();
  toggle.onImage = SwitchPicture(kit, UI_BUTTON_GREEN, true);
  toggle.offImage = SwitchPicture(kit, SWITCH_OFF, false);
  // Set after both pictures are in place, so the toggle has something to show for either state.
  // Each switch starts on as built, the accessibility ones included.
  toggle.SetIsOn(true);
  return toggle;
}

}  // namespace

// The builder captures the shared pointer by value, so the kit stays alive for as long as the
// template can still build a menu.
engine::Template<SettingMenu> MakeSettingMenuTemplate(std::shared_ptr<UiKit> kit) {
  return {"SettingMenu", [kit](engine::SceneObject& root) -> SettingMenu& {
            Stretch(root);
            root.Add<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, UI_DIM_OPACITY});
            SettingMenu& menu = root.Add<SettingMenu>();
            // Title, switches and close button are all children of this group, so their positions
            // are offsets within it and moving the group moves the whole panel.
            engine::SceneObject& group = PlacedChild(root, "ToggleGroup", {0.0f, 120.0f}, {PANEL_WIDTH, PANEL_HEIGHT});
            group.Add<engine::Image>(kit->Box({PANEL_WIDTH, PANEL_HEIGHT}, engine::WHITE)).SetColor(UI_PANEL);
            PlacedLabel(group, "Title", "SETTINGS", {0.0f, 520.0f}, {800.0f, 110.0f}, UI_TITLE_SIZE, UI_DARK_TEXT);
            menu.toggleGroup = group;
            // The first three rows sit at 380, 250 and 120; the accessibility rows start again at
            // -130 and go down to -390, with their heading in the space between.
            menu.vibrationToggle = Switch(*kit, group, "Vibration", 380.0f);
            menu.soundToggle = Switch(*kit, group, "Sound", 380.0f - ROW);
            menu.musicToggle = Switch(*kit, group, "Music", 380.0f - 2 * ROW);
            PlacedLabel(group, "AccessibilityTitle", "ACCESSIBILITY", {0.0f, -15.0f}, {800.0f, 90.0f}, UI_BUTTON_SIZE,
                        UI_DARK_TEXT);
            menu.colorBlindToggle =
                Switch(*kit, group, "ColorBlindCubes", -130.0f, "Colour-blind cubes", ACCESSIBILITY_LABEL_SIZE);
            menu.largeNumbersToggle =
                Switch(*kit, group, "LargeNumbers", -130.0f - ROW, "Large numbers", ACCESSIBILITY_LABEL_SIZE);
            menu.reducedMotionToggle =
                Switch(*kit, group, "ReducedMotion", -130.0f - 2 * ROW, "Reduced motion", ACCESSIBILITY_LABEL_SIZE);
            // A switch's new look shows on what is already out, the cubes of the home screen's train included.
            menu.onAccessibilityChanged = [&scene = root.GetScene()] { AccessibleLooks::RefreshScene(scene); };
            engine::Button& close = AddButton(*kit, group, "Close", "CLOSE", {0.0f, -510.0f}, {360.0f, 130.0f},
                                              UI_BUTTON_RED);
            // The menu is passed in as the argument, so the function itself captures nothing.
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
            // The box is an image, not a button, so it is told to take presses; a tap then lands
            // on the object that carries the text input.
            box.SetTakesPresses(true);
            engine::TextInput& input = box.Object().Add<engine::TextInput>();
            engine::Text& shown = PlacedLabel(box.Object(), "Text", "", {0.0f, 0.0f}, {720.0f, 120.0f},
                                              UI_BUTTON_SIZE, UI_DARK_TEXT);
            engine::Text& hint = PlacedLabel(box.Object(), "Placeholder", "Type a name", {0.0f, 0.0f},
                                             {720.0f, 120.0f}, UI_BUTTON_SIZE, SWITCH_OFF, false);
            // The typed text and the hint are separate labels at the same place and of the same
            // size. The input is given both, so it can tell which is the text and which the
            // placeholder.
            input.SetLabel(&shown);
            input.SetPlaceholder(&hint);
            popup.nameInput = input;
            engine::Button& confirm = AddButton(*kit, panel, "Confirm", "OK", {0.0f, -190.0f}, {360.0f, 150.0f},
                                                UI_BUTTON_GREEN);
            OnPress(confirm, popup, [](ChangeNamePopup& p) { p.OnConfirmClick(); });
            return popup;
          }};
}
