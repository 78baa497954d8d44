/*
 * Builds the screens between launch and the start of a match: the mode choice, the big-start
 * offer, the loading screen with its opponent rows, and the launch screen. The first three are
 * placed under the popup manager's object and start hidden; the two popups are also registered
 * with the manager, while the loading screen is returned to the caller. The launch screen stands
 * apart on a canvas of its own. Button presses reach a popup through a Ref that is checked on each
 * press.
 */
#include "content/home_screen.hpp"
#include "content/interface_templates.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/home/loading_aoa.hpp"
#include "ui/home/loading_player_info.hpp"
#include "ui/home/loading_ui.hpp"
#include "ui/home/select_bonus_popup.hpp"
#include "ui/home/select_mode_popup.hpp"
#include "ui/home/video_ads_icon.hpp"

#include <string>

namespace {

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
// Rows are 130 high and 165 apart, so four of them sit at y 240, 75, -90 and -255 with gaps of 35.
constexpr int OPPONENT_ROWS = 4;
// This table and the four below are read with the same index, which is also cast to GameMode. They
// must follow the order of that enum and have an entry for each of the GAME_MODE_COUNT modes.
const engine::Color MODE_COLOURS[] = {{0.90f, 0.42f, 0.20f, 1.0f}, {0.20f, 0.55f, 0.85f, 1.0f}, {0.62f, 0.30f, 0.85f, 1.0f}};
const char* MODE_TEXTS[] = {"HUNTING", "SURVIVAL", "EVENT"};
const char* MODE_HINTS[] = {"Outlive every train", "Last as long as you can", "Collect the event items"};
const char* CARD_NAMES[] = {"HuntingCard", "SurvivalCard", "EventCard"};
const char* CARD_BUTTONS[] = {"HuntingButton", "SurvivalButton", "EventButton"};
const engine::Color LOADING_BACK{0.08f, 0.10f, 0.16f, 1.0f};
const engine::Color ROW_BACK{0.16f, 0.20f, 0.30f, 1.0f};

engine::Text& Label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 at, glm::vec2 size,
                    float fontSize, const engine::Color& color) {
  engine::SceneObject& object = Child(parent, std::move(name));
  AddRect(object, CENTRE, CENTRE, CENTRE, at, size);
  engine::Text& label = AddLabel(object, std::move(text), fontSize, color);
  label.SetAlignment(engine::TextAlignment::Center);
  return label;
}

// One mode card: its frame (lent to the loading screen), a big press area, the mode's name.
engine::SceneObject& ModeCard(UiKit& kit, engine::SceneObject& panel, SelectModePopup& popup, int index) {
  // Cards are 250 high and 290 apart, so they sit at y 280, -10 and -300. The last one ends at
  // -425, above the best-score line, whose top is at -470.
  const glm::vec2 size{760.0f, 250.0f};
  engine::SceneObject& card = Child(panel, CARD_NAMES[index]);
  AddRect(card, CENTRE, CENTRE, CENTRE, {0.0f, 280.0f - 290.0f * static_cast<float>(index)}, size);
  engine::SceneObject& frame = Child(card, "Frame");
  engine::UiRect& frameRect = AddRect(frame, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, size);
  engine::Image& frameImage = frame.Add<engine::Image>(kit.Box(size, engine::WHITE));
  frameImage.SetColor(MODE_COLOURS[index]);
  frameImage.SetTakesPresses(false);
  // Cards are built in mode order, so item i here belongs to mode i, just as units[i] does.
  popup.decoFrame.items.emplace_back(frameRect);
  // The button's own label stays empty because the card needs two lines, which are added below as
  // separate texts.
  engine::Button& press = AddButton(kit, card, CARD_BUTTONS[index], "", {0.0f, 0.0f}, size, MODE_COLOURS[index]);
  Label(press.Object(), "Name", MODE_TEXTS[index], {0.0f, 30.0f}, {700.0f, 100.0f}, UI_TITLE_SIZE, engine::WHITE);
  Label(press.Object(), "Hint", MODE_HINTS[index], {0.0f, -60.0f}, {700.0f, 60.0f}, UI_LABEL_SIZE, engine::WHITE);
  // The handler holds a Ref and not a plain pointer, so a press after the popup is gone finds
  // nothing and does nothing.
  const engine::Ref<SelectModePopup> target(popup);
  const GameMode mode = static_cast<GameMode>(index);
  UiClick::Listen(press, [target, mode] {
    if (SelectModePopup* p = target.Get()) p->OnSelectClick(mode);
  });
  // Cards start switched off, so opening the popup's frame is not enough to show them.
  card.SetOn(false);
  return card;
}

engine::Template<engine::SceneObject> PointerTemplate(std::shared_ptr<UiKit> kit) {
  return {"TutorialPointer", [kit](engine::SceneObject& root) -> engine::SceneObject& {
            AddRect(root, CENTRE, CENTRE, CENTRE, {0.0f, 450.0f}, {520.0f, 110.0f});
            engine::Image& back = root.Add<engine::Image>(kit->Box({520.0f, 110.0f}, engine::WHITE));
            back.SetColor(UI_GOLD);
            // The pointer must not block the press it invites, so it lets presses through to what
            // lies beneath.
            back.SetTakesPresses(false);
            engine::SceneObject& text = root.GetScene().CreateObject("Label", &root);
            Stretch(text);
            AddLabel(text, "TAP TO PLAY  v", UI_BUTTON_SIZE, UI_DARK_TEXT).SetAlignment(engine::TextAlignment::Center);
            return root;
          }};
}

void BuildSelectMode(std::shared_ptr<UiKit> kit, engine::SceneObject& layer, PopupManager& popups) {
  engine::SceneObject& object = Child(layer, "SelectModePopup");
  const PopupFrame frame =
      BuildPopupFrame(*kit, object, {.title = "SELECT MODE", .panelSize = {920.0f, 1300.0f}, .startHidden = true});
  // The component has to exist before the cards, because ModeCard writes into its decoFrame and
  // binds the presses to it.
  SelectModePopup& popup = object.Add<SelectModePopup>();
  WireCloseButton(popup, *frame.closeButton);
  for (int i = 0; i < GAME_MODE_COUNT; ++i) popup.units.emplace_back(ModeCard(*kit, *frame.panel, popup, i));
  popup.highestScore = Label(*frame.panel, "BestScore", "", {0.0f, -500.0f}, {860.0f, 60.0f}, UI_LABEL_SIZE, UI_DARK_TEXT);
  popup.bestTime = Label(*frame.panel, "BestTime", "", {0.0f, -570.0f}, {860.0f, 60.0f}, UI_LABEL_SIZE, UI_DARK_TEXT);
  // The popup gets a template here, so no pointer exists in the scene yet.
  popup.tutorialUI = PointerTemplate(kit);
  // Registered last, when the fields above have been filled.
  popups.Add(popup);
}

void BuildSelectBonus(std::shared_ptr<UiKit> kit, engine::SceneObject& layer, PopupManager& popups) {
  engine::SceneObject& object = Child(layer, "SelectBonusPopup");
  // The frame has no close button, so the popup is left through one of the two buttons wired
  // below.
  const PopupFrame frame = BuildPopupFrame(
      *kit, object, {.title = "BIG START", .panelSize = {860.0f, 980.0f}, .closeButton = false, .startHidden = true});
  SelectBonusPopup& popup = object.Add<SelectBonusPopup>();
  engine::SceneObject& avatar = Child(*frame.panel, "SkinAvatar");
  AddRect(avatar, CENTRE, CENTRE, CENTRE, {0.0f, 150.0f}, {300.0f, 300.0f});
  popup.skinAvatar = avatar.Add<engine::Image>();
  popup.skinAvatar->SetTakesPresses(false);
  popup.skinAvatar->SetPreserveAspect(true);
  Label(*frame.panel, "Offer", "Start with a big cube!", {0.0f, -60.0f}, {800.0f, 70.0f}, UI_LABEL_SIZE, UI_DARK_TEXT);
  // The leading spaces push the centred words to the right, away from the icon, which covers 34 to
  // 106 from the button's left edge.
  engine::Button& take = AddButton(*kit, *frame.panel, "BigCubeButton", "  BIG CUBE", {0.0f, -200.0f}, {560.0f, 150.0f},
                                   UI_BUTTON_GREEN);
  engine::SceneObject& icon = Child(take.Object(), "VideoIcon");
  AddRect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, CENTRE, {70.0f, 0.0f}, {72.0f, 72.0f});
  // The image gets no picture here; the video and ticket sprites go to VideoAdsIcon on the same
  // object.
  icon.Add<engine::Image>().SetTakesPresses(false);
  VideoAdsIcon& adsIcon = icon.Add<VideoAdsIcon>();
  adsIcon.videoSprite = kit->VideoSprite();
  adsIcon.ticketSprite = kit->TicketSprite();
  engine::Button& decline = AddButton(*kit, *frame.panel, "NoThanksButton", "No thanks", {0.0f, -370.0f}, {400.0f, 120.0f},
                                      UI_PANEL_EDGE);
  const engine::Ref<SelectBonusPopup> target(popup);
  UiClick::Listen(take, [target] {
    if (SelectBonusPopup* p = target.Get()) p->OnXNumberClick();
  });
  UiClick::Listen(decline, [target] {
    if (SelectBonusPopup* p = target.Get()) p->OnNoThankClick();
  });
  popups.Add(popup);
}

LoadingPlayerInfo& OpponentRow(UiKit& kit, engine::SceneObject& list, FlagResource& flags, int index) {
  const glm::vec2 size{800.0f, 130.0f};
  engine::SceneObject& row = Child(list, "Opponent" + std::to_string(index));
  AddRect(row, CENTRE, CENTRE, CENTRE, {0.0f, 240.0f - 165.0f * static_cast<float>(index)}, size);
  engine::Image& back = row.Add<engine::Image>(kit.Box(size, ROW_BACK));
  back.SetTakesPresses(false);
  LoadingPlayerInfo& info = row.Add<LoadingPlayerInfo>();
  info.background = back;
  // Only the address is stored, so the flag resource must outlive the rows.
  info.flagResource = &flags;
  engine::SceneObject& icon = Child(row, "LoadingIcon");
  AddRect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, CENTRE, {90.0f, 0.0f}, {80.0f, 80.0f});
  icon.Add<engine::Image>(kit.Box({80.0f, 80.0f}, UI_GOLD)).SetTakesPresses(false);
  info.loadingIcon = icon;
  engine::SceneObject& flag = Child(row, "Flag");
  // The flag has the same centre as the loading icon, 90 from the row's left edge, so the two are
  // meant to take turns in one place.
  AddRect(flag, {0.0f, 0.5f}, {0.0f, 0.5f}, CENTRE, {90.0f, 0.0f}, {110.0f, 74.0f});
  info.flag = flag.Add<engine::Image>();
  info.flag->SetTakesPresses(false);
  engine::SceneObject& name = Child(row, "Name");
  // The name box runs from -240 to 360. The flag ends at -400 + 90 + 55 = -255, which leaves 15
  // between them.
  AddRect(name, CENTRE, CENTRE, CENTRE, {60.0f, 0.0f}, {600.0f, 100.0f});
  info.playerName = AddLabel(name, "Waiting...", UI_BUTTON_SIZE, engine::WHITE);
  row.SetOn(false);
  return info;
}

}  // namespace

// LoadingUI sits on the outer object, which stays on, and only Root is switched off. The component
// therefore remains on an active object while its screen is hidden.
static LoadingUI& BuildLoadingScreen(UiKit& kit, engine::SceneObject& screens, FlagResource& flags) {
  engine::SceneObject& screen = Child(screens, "Loading");
  Stretch(screen);
  LoadingUI& loading = screen.Add<LoadingUI>();
  engine::SceneObject& root = Child(screen, "Root");
  Stretch(root);
  loading.root = root;
  engine::SceneObject& title = Child(root, "Title");
  // The title is anchored to the top edge and keeps its distance of 420 from it, while the rows
  // are placed from the centre, so a taller screen widens the space between them.
  AddRect(title, {0.5f, 1.0f}, {0.5f, 1.0f}, CENTRE, {0.0f, -420.0f}, {900.0f, 120.0f});
  loading.title = AddLabel(title, "", UI_TITLE_SIZE, engine::WHITE);
  loading.title->SetAlignment(engine::TextAlignment::Center);
  Label(root, "Finding", "Finding opponents...", {0.0f, 420.0f}, {900.0f, 70.0f}, UI_LABEL_SIZE, engine::WHITE);
  for (int i = 0; i < OPPONENT_ROWS; ++i) loading.loadingInfoRows.emplace_back(OpponentRow(kit, root, flags, i));
  root.SetOn(false);
  return loading;
}

// The order of the calls sets the order of the children under the popup layer: the mode choice,
// then the loading screen, then the big-start offer. Keep it, since siblings created later lie on
// top.
LoadingUI& BuildModePopupsAndLoading(std::shared_ptr<UiKit> kit, PopupManager& popups, FlagResource& flags) {
  BuildSelectMode(kit, popups.Object(), popups);
  LoadingUI& loading = BuildLoadingScreen(*kit, popups.Object(), flags);
  BuildSelectBonus(kit, popups.Object(), popups);
  return loading;
}

void BuildLaunchLoading(UiKit& kit, engine::Scene& scene) {
  engine::SceneObject& object = scene.CreateObject("LaunchLoading");
  engine::Canvas& canvas = object.Add<engine::Canvas>();
  // A canvas of its own with a high draw order puts this screen above canvases with a lower one.
  canvas.SetDrawOrder(100);
  LoadingAOA& loading = object.Add<LoadingAOA>();
  engine::SceneObject& panel = Child(object, "Panel");
  Stretch(panel);
  panel.Add<engine::Image>().SetColor(LOADING_BACK);
  loading.loadingPanel = panel;
  engine::SceneObject& title = Child(panel, "Title");
  AddRect(title, CENTRE, CENTRE, CENTRE, {0.0f, 200.0f}, {900.0f, 160.0f});
  AddLabel(title, "CUBE TRAIN", 110.0f, UI_GOLD).SetAlignment(engine::TextAlignment::Center);
  const glm::vec2 barSize{760.0f, 56.0f};
  engine::SceneObject& frame = Child(panel, "BarFrame");
  // The pivot is the middle of the bar's left edge, placed at -380 so that the bar as a whole is
  // centred.
  loading.barFrame = AddRect(frame, CENTRE, CENTRE, {0.0f, 0.5f}, {-barSize.x / 2.0f, -300.0f}, barSize);
  frame.Add<engine::Image>(kit.Box(barSize, ROW_BACK)).SetTakesPresses(false);
  engine::SceneObject& fill = Child(panel, "BarFill");
  // Same place and pivot as the frame, so a change of width moves only the right end: a width of
  // 380 would cover exactly the left half. It is built at full width and after the frame, so that
  // it lies on top.
  loading.barFill = AddRect(fill, CENTRE, CENTRE, {0.0f, 0.5f}, {-barSize.x / 2.0f, -300.0f}, barSize);
  fill.Add<engine::Image>(kit.Box(barSize, UI_BUTTON_GREEN)).SetTakesPresses(false);
  Label(panel, "Loading", "LOADING...", {0.0f, -390.0f}, {600.0f, 70.0f}, UI_LABEL_SIZE, engine::WHITE);
}
