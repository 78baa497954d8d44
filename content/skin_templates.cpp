/*
 * Builds the skins screen and the single entry that fills its lists. The entry template is made
 * once and handed to the popup, which keeps it next to the two scroll lists it belongs in. The
 * screen clears the usual popup backgrounds and puts two bands in their place, leaving an opening
 * between them for the showcase. Several controls share one spot or float above the lists, and the
 * popup receives a link to each so that it can show, hide or move them.
 */
#include "content/skin_templates.hpp"

#include "content/interface_templates.hpp"
#include "content/meta_widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/meta/avatar_scroll_unit.hpp"
#include "ui/meta/skin_popup.hpp"

namespace {

// Shared by the entry, the grid's cells, the in-use mark and the selection frame, which have to
// match for the marks to fit over an entry.
constexpr glm::vec2 ENTRY_SIZE{200.0f, 200.0f};
constexpr glm::vec2 PANEL_SIZE{1000.0f, 1720.0f};
const engine::Color LIST_BACK{0.90f, 0.87f, 0.80f, 1.0f};
// Partly transparent, so the picture of a locked entry can still be made out under the shade.
const engine::Color LOCK_SHADE{0.10f, 0.10f, 0.12f, 0.55f};

// Makes one scrolling window. Both lists of the screen come from here with the same position and
// size, so they lie exactly on top of each other.
engine::ScrollList& GridList(UiKit& kit, engine::SceneObject& panel, std::string name) {
  engine::Image& window = PlacedBox(kit, panel, std::move(name), {0.0f, -480.0f}, {920.0f, 680.0f}, LIST_BACK);
  // The window is a plain image, so it has to be told to take presses for a drag on its background
  // to reach the list.
  window.SetTakesPresses(true);
  engine::ScrollList& list = window.Object().Add<engine::ScrollList>();
  engine::SceneObject& content = window.GetScene().CreateObject("Content", &window.Object());
  // Anchored along the window's top edge with its pivot at the top, so the content spans the full
  // width and extends downwards as it gets taller.
  list.SetContent(&AddRect(content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}));
  // Four columns: 4 x 200 for the entries and 3 x 20 for the gaps make 860, which fits the
  // window's 920 and leaves 60 for margins.
  list.SetLayout(engine::ListLayout{4, ENTRY_SIZE, {20.0f, 20.0f}, 20.0f, 20.0f, 20.0f});
  return list;
}

}  // namespace

engine::Template<AvatarScrollUnit> MakeAvatarEntryTemplate(std::shared_ptr<UiKit> kit) {
  return {"AvatarEntry", [kit](engine::SceneObject& root) -> AvatarScrollUnit& {
            AddRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, ENTRY_SIZE);
            // The box is white, so a colour set on the frame later shows as it is. The picture is
            // 150 wide on a frame of 200, which leaves 25 of the frame visible on each side.
            engine::Image& frame = root.Add<engine::Image>(kit->Box(ENTRY_SIZE, engine::WHITE));
            // On the root itself, so the whole entry can be pressed and not only its picture.
            engine::Button& button = root.Add<engine::Button>();
            AvatarScrollUnit& unit = root.Add<AvatarScrollUnit>();
            unit.frame = frame;
            engine::Image& picture = PlacedBox(*kit, root, "Avatar", {0.0f, 0.0f}, {150.0f, 150.0f}, engine::WHITE);
            picture.SetCornerRadius(16.0f);
            unit.avatar = picture;
            engine::Image& lock = PlacedBox(*kit, root, "Lock", {0.0f, 0.0f}, ENTRY_SIZE, LOCK_SHADE);
            PlacedLabel(lock.Object(), "LockMark", "LOCKED", {0.0f, -60.0f}, {190.0f, 50.0f}, 32.0f, engine::WHITE);
            // The link is to the whole object, so the shade and its "LOCKED" label appear and
            // disappear together.
            unit.lockIcon = lock.Object();
            engine::Image& tag = PlacedBox(*kit, root, "NewTag", {55.0f, 75.0f}, {100.0f, 50.0f}, UI_BUTTON_RED);
            PlacedLabel(tag.Object(), "New", "NEW", {0.0f, 0.0f}, {100.0f, 50.0f}, 30.0f, engine::WHITE);
            unit.newTag = tag.Object();
            // A fresh entry therefore shows the lock but no tag, until the unit's state is set.
            tag.Object().SetOn(false);
            OnPress(button, unit, [](AvatarScrollUnit& u) { u.OnClick(); });
            return unit;
          }};
}

engine::Template<SkinPopup> MakeSkinPopupTemplate(std::shared_ptr<UiKit> kit) {
  // Made outside the builder and captured by value, so all popups built from this template use the
  // same entry template. It holds its own share of the kit.
  const auto entry = MakeAvatarEntryTemplate(kit);
  return {"SkinPopup", [kit, entry](engine::SceneObject& root) -> SkinPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "SKINS", .panelSize = PANEL_SIZE});
            SkinPopup& popup = root.Add<SkinPopup>();
            popup.needInSafeZone = *frame.header;
            popup.entryTemplate = entry;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            // The panel is open between the tabs and the action row: the showcase train,
            // lowered into view by the preview camera, shows through.
            panel.Find<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
            // Relies on BuildPopupFrame having put an image on both the root and the panel. The
            // colour is cleared rather than the image removed, so both objects stay in place with
            // their children.
            root.Find<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});  // no dimming over the showcase
            // The bands replace the panel's background. This one covers y from 560 to 700 and the
            // list band from -860, the panel's lower edge, up to 20, so the opening for the train
            // lies between 20 and 560. They are created before the buttons, which therefore draw
            // over them.
            PlacedBox(*kit, panel, "TabBand", {0.0f, 630.0f}, {PANEL_SIZE.x, 140.0f}, UI_PANEL);
            PlacedBox(*kit, panel, "ListBand", {0.0f, -420.0f}, {PANEL_SIZE.x, 880.0f}, UI_PANEL);

            engine::Button& skinTab = AddButton(*kit, panel, "TabSkin", "CUBES", {-230.0f, 640.0f}, {420.0f, 130.0f},
                                                UI_BUTTON_BLUE);
            engine::Button& fxTab = AddButton(*kit, panel, "TabFx", "TRAILS", {230.0f, 640.0f}, {420.0f, 130.0f},
                                              UI_BUTTON_BLUE);
            // Both tabs call the same handler, which is not told which of the two was pressed.
            OnPress(skinTab, popup, [](SkinPopup& p) { p.OnChangeTabClick(); });
            OnPress(fxTab, popup, [](SkinPopup& p) { p.OnChangeTabClick(); });
            popup.btnTabSkinCube = skinTab;
            popup.btnTabSpeedUpFx = fxTab;

            // The showcase train shows through this window; the action row sits below it.
            engine::Button& tryButton = AddButton(*kit, panel, "Try", "TRY (VIDEO)", {-240.0f, -60.0f},
                                                  {420.0f, 140.0f}, UI_BUTTON_BLUE);
            engine::Button& select = AddButton(*kit, panel, "Select", "SELECT", {240.0f, -60.0f}, {420.0f, 140.0f},
                                               UI_BUTTON_GREEN);
            // Select, buy and the unlock text all sit at the same spot, so only one of them should
            // be visible at a time. The popup holds a link to each for that purpose.
            engine::Button& buy = AddButton(*kit, panel, "Buy", "", {240.0f, -60.0f}, {420.0f, 140.0f}, UI_GOLD);
            // Groups the coin and the price under one object, so they can be switched together
            // while the buy button stays.
            engine::SceneObject& gold = PlacedChild(buy.Object(), "Gold", {0.0f, 0.0f}, {400.0f, 130.0f});
            engine::Image& coin = PlacedBox(*kit, gold, "Coin", {-120.0f, 0.0f}, {80.0f, 80.0f}, engine::WHITE);
            coin.SetPicture(kit->Coin());
            popup.goldPriceText = PlacedLabel(gold, "Price", "0", {40.0f, 0.0f}, {240.0f, 100.0f}, UI_BUTTON_SIZE,
                                              engine::WHITE);
            popup.buyByGoldGroup = gold;
            OnPress(tryButton, popup, [](SkinPopup& p) { p.TryClick(); });
            OnPress(select, popup, [](SkinPopup& p) { p.SelectClick(); });
            OnPress(buy, popup, [](SkinPopup& p) { p.BuyClick(); });
            popup.tryBtn = tryButton;
            popup.selectBtn = select;
            popup.buyBtn = buy;
            engine::Text& quest = PlacedLabel(panel, "HowToUnlock", "", {240.0f, -60.0f}, {440.0f, 140.0f},
                                              UI_LABEL_SIZE, UI_DARK_TEXT);
            // Lets the unlock text carry formatting marks inside the string.
            quest.SetRichText(true);
            popup.howToUnlockText = quest;

            popup.skinScroll = GridList(*kit, panel, "SkinList");
            popup.fxScroll = GridList(*kit, panel, "FxList");
            // The in-use mark and the shown frame ride on an entry, as big as it, over its picture.
            engine::SceneObject& tick = PlacedChild(panel, "Tick", {0.0f, 0.0f}, ENTRY_SIZE);
            // The corner radius set below is half of the 48 side, which makes the mark round.
            engine::Image& dot = PlacedBox(*kit, tick, "Dot", {70.0f, 70.0f}, {48.0f, 48.0f}, UI_BUTTON_GREEN);
            dot.SetCornerRadius(24.0f);
            PlacedLabel(tick, "Mark", "IN USE", {0.0f, -78.0f}, {190.0f, 40.0f}, 28.0f, engine::WHITE);
            popup.tickIcon = tick;
            engine::SceneObject& selected = PlacedChild(panel, "Selected", {0.0f, 0.0f}, ENTRY_SIZE);
            // Four thin bars instead of one box, so the entry's picture stays uncovered. Each is
            // 10 thick and centred 96 from the middle, reaching from 91 to 101, just over the edge
            // of an entry whose half size is 100.
            PlacedBox(*kit, selected, "Top", {0.0f, 96.0f}, {200.0f, 10.0f}, UI_GOLD);
            PlacedBox(*kit, selected, "Bottom", {0.0f, -96.0f}, {200.0f, 10.0f}, UI_GOLD);
            PlacedBox(*kit, selected, "Left", {-96.0f, 0.0f}, {10.0f, 200.0f}, UI_GOLD);
            PlacedBox(*kit, selected, "Right", {96.0f, 0.0f}, {10.0f, 200.0f}, UI_GOLD);
            popup.selectedFrame = selected;
            return popup;
          }};
}
