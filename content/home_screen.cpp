/*
 * Builds the home screen's object tree in code and connects it to a HomeUI component.
 * BuildHomeScreen creates the component first, because the section builders store labels, dots and
 * groups in its fields and bind button presses to its methods. Each builder adds its own part
 * under the shared main object: header, side columns, skin trial, skill stock. Presses reach
 * HomeUI through weak targets that are looked up at the moment of the press.
 */
#include "content/home_screen.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/skill_number_info.hpp"
#include "ui/home/video_ads_icon.hpp"

#include <string>

namespace {

// Anchors are fractions of the parent with y pointing up, so offsets from a top anchor are
// negative downwards and offsets from BOTTOM are positive upwards.
constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
constexpr glm::vec2 TOP_RIGHT{1.0f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 CENTRE{0.5f, 0.5f};
constexpr float SIDE_BUTTON = 150.0f;
const engine::Color PURPLE{0.55f, 0.33f, 0.85f, 1.0f};
const engine::Color ORANGE{0.96f, 0.55f, 0.16f, 1.0f};
const engine::Color TEAL{0.10f, 0.66f, 0.68f, 1.0f};
const engine::Color PINK{0.93f, 0.33f, 0.56f, 1.0f};
const engine::Color DARK_BACK{0.10f, 0.12f, 0.18f, 0.85f};

// Pins a button to a single point of its parent. The same anchor is passed twice, so the button
// keeps the given size instead of stretching with the parent, and position places its middle.
engine::Button& Place(engine::Button& button, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  AddRect(button.Object(), anchor, anchor, CENTRE, position, size);
  return button;
}

// Does nothing for a button that has no text in its tree.
void SetLabelSize(engine::Button& button, float size) {
  if (engine::Text* label = button.Object().FindInTree<engine::Text>(true)) label->SetFontSize(size);
}

// A red dot at a button's top right corner, for what wants attention.
engine::SceneObject& RedDot(UiKit& kit, engine::Button& button, const std::string& text = "") {
  engine::SceneObject& dot = Child(button.Object(), "RedDot");
  // The middle of the dot sits 14 units in from the button's top and right edges, so the dot
  // overhangs the corner. Without text it is a 52 unit disc; with text it widens to 110 to make
  // room for the word.
  AddRect(dot, TOP_RIGHT, TOP_RIGHT, CENTRE, {-14.0f, -14.0f}, {text.empty() ? 52.0f : 110.0f, 52.0f});
  engine::Image& image =
      dot.Add<engine::Image>(text.empty() ? kit.Disc(UI_BUTTON_RED) : kit.Box({110.0f, 52.0f}, UI_BUTTON_RED));
  // The dot lies over its button, so it must let presses through or that corner of the button
  // would stop responding.
  image.SetTakesPresses(false);
  if (!text.empty()) AddLabel(Child(dot, "Label"), text, 30.0f, engine::WHITE).SetAlignment(engine::TextAlignment::Center);
  return dot;
}

engine::Button& SideButton(UiKit& kit, engine::SceneObject& main, const char* name, const char* label,
                           bool left, int row, const engine::Color& color) {
  engine::Button& button = AddButton(kit, main, name, label, {}, glm::vec2(SIDE_BUTTON), color);
  const glm::vec2 anchor = left ? TOP_LEFT : TOP_RIGHT;
  const float x = left ? 110.0f : -110.0f;
  // Rows count down from 0 at a pitch of 185: row 0 is centred 420 below the top and row 3 at 975.
  // With buttons 150 high this leaves 35 between neighbours, the same as the margin to the
  // screen's side (110 less half of 150).
  Place(button, anchor, {x, -420.0f - 185.0f * static_cast<float>(row)}, glm::vec2(SIDE_BUTTON));
  SetLabelSize(button, 30.0f);
  return button;
}

// Binds a press to a HomeUI method that takes no arguments. The listener holds a Ref and looks it
// up at each press, so a press that finds the component gone does nothing.
void Wire(engine::Button& button, HomeUI& home, void (HomeUI::*action)()) {
  const engine::Ref<HomeUI> target(home);
  UiClick::Listen(button, [target, action] {
    if (HomeUI* h = target.Get()) (h->*action)();
  });
}

void BuildHeader(UiKit& kit, engine::SceneObject& main, HomeUI& home) {
  engine::Button& name = AddButton(kit, main, "NameButton", "", {}, {440.0f, 120.0f}, DARK_BACK);
  Place(name, TOP_LEFT, {250.0f, -80.0f}, {440.0f, 120.0f});
  engine::Text& nameLabel = *name.Object().FindInTree<engine::Text>(true);
  nameLabel.SetFontSize(UI_LABEL_SIZE);
  home.playerNameText = nameLabel;
  Wire(name, home, &HomeUI::OnChangePlayerNameClick);

  engine::Button& settings = AddButton(kit, main, "SettingsButton", "≡", {}, glm::vec2(UI_MIN_TOUCH), UI_BUTTON_BLUE);
  Place(settings, TOP_LEFT, {550.0f, -80.0f}, glm::vec2(UI_MIN_TOUCH));
  Wire(settings, home, &HomeUI::OnSettingClick);

  engine::SceneObject& tickets = Child(main, "SkipTickets");
  AddRect(tickets, TOP_RIGHT, TOP_RIGHT, CENTRE, {-190.0f, -200.0f}, {320.0f, 100.0f});
  tickets.Add<engine::Image>(kit.Box({320.0f, 100.0f}, engine::WHITE)).SetColor(DARK_BACK);
  engine::SceneObject& stub = Child(tickets, "Ticket");
  AddRect(stub, {0.0f, 0.5f}, {0.0f, 0.5f}, CENTRE, {62.0f, 0.0f}, {84.0f, 56.0f});
  stub.Add<engine::Image>(kit.TicketSprite()).SetTakesPresses(false);
  engine::SceneObject& ticketLabel = Child(tickets, "Count");
  engine::UiRect& countArea = Stretch(ticketLabel);  // the counter, less the stub's room on its left
  // The counter is 320 wide and the stub covers 20 to 104 from its left. Taking 130 off the width
  // leaves 190, and moving the centre 55 to the right makes the text area run from 120 to 310.
  // Change both numbers together if the stub's size or place changes.
  countArea.SetSizeOffset({-130.0f, 0.0f});
  countArea.SetAnchoredPosition({55.0f, 0.0f});
  engine::Text& count = AddLabel(ticketLabel, "0", UI_LABEL_SIZE, engine::WHITE);
  count.SetAlignment(engine::TextAlignment::Center);
  home.skipTicketNumber = count;

  engine::SceneObject& title = Child(main, "Title");
  AddRect(title, TOP, TOP, CENTRE, {0.0f, -330.0f}, {700.0f, 150.0f});
  title.Add<engine::Image>(kit.Box({700.0f, 150.0f}, engine::WHITE)).SetColor(DARK_BACK);
  engine::SceneObject& titleText = Child(title, "Text");
  Stretch(titleText);
  AddLabel(titleText, "CUBE TRAIN", 88.0f, UI_GOLD).SetAlignment(engine::TextAlignment::Center);
}

// Builds both columns, four rows each. The true or false argument picks the left or right column
// and the number after it the row, so two buttons of one column must not share a number.
MetaHomeButtons BuildSideButtons(UiKit& kit, engine::SceneObject& main, HomeUI& home) {
  engine::Button& daily = SideButton(kit, main, "DailyButton", "DAILY", true, 0, ORANGE);
  home.checkInRedDot = RedDot(kit, daily);
  Wire(daily, home, &HomeUI::OnCheckInClick);
  engine::Button& idle = SideButton(kit, main, "IdleButton", "IDLE", true, 1, TEAL);
  home.idleRewardRedDot = RedDot(kit, idle);
  Wire(idle, home, &HomeUI::OnIdleRewardClick);
  engine::Button& spin = SideButton(kit, main, "SpinButton", "SPIN", true, 2, PINK);
  home.luckySpinRedDot = RedDot(kit, spin);
  Wire(spin, home, &HomeUI::OnLuckySpinClick);
  engine::Button& ranking = SideButton(kit, main, "RankingButton", "RANK", true, 3, UI_BUTTON_BLUE);
  Wire(ranking, home, &HomeUI::OnRankingClick);

  engine::Button& shop = SideButton(kit, main, "ShopButton", "SHOP", false, 0, UI_BUTTON_GREEN);
  Wire(shop, home, &HomeUI::OpenShopClick);
  engine::Button& skins = SideButton(kit, main, "SkinsButton", "SKINS", false, 1, PURPLE);
  home.newSkinTag = RedDot(kit, skins, "NEW");
  Wire(skins, home, &HomeUI::ChangeSkinClick);
  engine::Button& boost = SideButton(kit, main, "UpgradeButton", "BOOST", false, 2, ORANGE);
  Wire(boost, home, &HomeUI::OnBoostClick);
  engine::Button& event = SideButton(kit, main, "EventButton", "EVENT", false, 3, PINK);
  Wire(event, home, &HomeUI::OnEventClick);
  // Rankings, upgrades and events mean something only after a first match.
  home.hideOnTutorial = {ranking.Object(), boost.Object(), event.Object()};
  // These pointers are borrowed from the scene objects and last no longer than the buttons do.
  // Shop and skins are wired above but not handed out.
  return {.daily = &daily, .idle = &idle, .spin = &spin, .ranking = &ranking, .upgrade = &boost};
}

void BuildTrySkin(UiKit& kit, engine::SceneObject& main, HomeUI& home) {
  engine::SceneObject& group = Child(main, "TrySkinGroup");
  AddRect(group, BOTTOM, BOTTOM, CENTRE, {0.0f, 640.0f}, {1000.0f, 160.0f});
  // The arrows stand 380 to either side of the group's middle, clear of the try button, which
  // reaches 180 each way.
  engine::Button& previous = AddButton(kit, group, "PreviousSkin", "<", {-380.0f, 0.0f}, glm::vec2(UI_MIN_TOUCH), DARK_BACK);
  engine::Button& next = AddButton(kit, group, "NextSkin", ">", {380.0f, 0.0f}, glm::vec2(UI_MIN_TOUCH), DARK_BACK);
  engine::Button& tryButton = AddButton(kit, group, "TrySkinButton", "TRY", {0.0f, 0.0f}, {360.0f, 130.0f}, PURPLE);
  engine::SceneObject& icon = Child(tryButton.Object(), "VideoIcon");
  AddRect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, CENTRE, {60.0f, 0.0f}, {72.0f, 72.0f});
  // The image gets no sprite here; both pictures go to the VideoAdsIcon on the same object. It
  // ignores presses so that the try button beneath receives them.
  icon.Add<engine::Image>().SetTakesPresses(false);
  VideoAdsIcon& adsIcon = icon.Add<VideoAdsIcon>();
  adsIcon.videoSprite = kit.VideoSprite();
  adsIcon.ticketSprite = kit.TicketSprite();
  const engine::Ref<HomeUI> target(home);
  // Wire takes methods without arguments, so the two arrows register their own listeners to pass a
  // direction: false for the left arrow, true for the right one.
  UiClick::Listen(previous, [target] {
    if (HomeUI* h = target.Get()) h->OnChangeNotOwnedSkinClick(false);
  });
  UiClick::Listen(next, [target] {
    if (HomeUI* h = target.Get()) h->OnChangeNotOwnedSkinClick(true);
  });
  Wire(tryButton, home, &HomeUI::TrySkinClick);
  home.trySkinGroup = group;
}

void BuildSkillStock(UiKit& kit, engine::SceneObject& main, HomeUI& home) {
  engine::SceneObject& stock = Child(main, "SkillStock");
  AddRect(stock, BOTTOM, BOTTOM, CENTRE, {0.0f, 430.0f}, {600.0f, 150.0f});
  SkillNumberInfo& info = stock.Add<SkillNumberInfo>();
  // Names, colours and the slots of skillNumberText share one index: 0 hammer, 1 magnet, 2 shield.
  // Reordering one list without the others would put a count under the wrong skill.
  const char* names[] = {"Hammer", "Magnet", "Shield"};
  const engine::Color colours[] = {ORANGE, UI_BUTTON_RED, UI_BUTTON_BLUE};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& skill = Child(stock, names[i]);
    // Centres fall at -200, 0 and 200, which leaves 70 between discs 130 wide.
    AddRect(skill, CENTRE, CENTRE, CENTRE, {-200.0f + 200.0f * static_cast<float>(i), 0.0f}, {130.0f, 130.0f});
    skill.Add<engine::Image>(kit.Disc(colours[i])).SetTakesPresses(false);
    engine::SceneObject& letter = Child(skill, "Letter");
    Stretch(letter);
    // The icon is the first letter of the name: H, M or S.
    AddLabel(letter, std::string(1, names[i][0]), 64.0f, engine::WHITE).SetAlignment(engine::TextAlignment::Center);
    engine::SceneObject& badge = Child(skill, "Badge");
    AddRect(badge, TOP_RIGHT, TOP_RIGHT, CENTRE, {-6.0f, -6.0f}, {64.0f, 56.0f});
    badge.Add<engine::Image>(kit.Box({64.0f, 56.0f}, engine::WHITE)).SetColor(DARK_BACK);
    engine::SceneObject& countObject = Child(badge, "Count");
    Stretch(countObject);
    engine::Text& count = AddLabel(countObject, "0", 36.0f, engine::WHITE);
    count.SetAlignment(engine::TextAlignment::Center);
    info.skillNumberText[static_cast<std::size_t>(i)] = count;
  }
  home.skillNumberInfo = info;
}

}  // namespace

HomeUI& BuildHomeScreen(UiKit& kit, engine::SceneObject& screens, MetaHomeButtons* metaButtons) {
  engine::SceneObject& screen = Child(screens, "Home");
  Stretch(screen);
  HomeUI& home = screen.Add<HomeUI>();
  // The visible content hangs on a child of the object that carries HomeUI. Home receives that
  // child, so the content can be hidden without switching off the component's own object.
  engine::SceneObject& main = Child(screen, "Main");
  Stretch(main);
  home.main = main;
  BuildHeader(kit, main, home);
  const MetaHomeButtons buttons = BuildSideButtons(kit, main, home);
  if (metaButtons) *metaButtons = buttons;
  BuildTrySkin(kit, main, home);
  BuildSkillStock(kit, main, home);
  engine::Button& play = AddButton(kit, main, "PlayButton", "PLAY", {}, {640.0f, 200.0f}, UI_BUTTON_GREEN);
  // Measured from the bottom edge, the play button covers 100 to 300, the skill stock 355 to 505
  // and the skin trial group 560 to 720. Making one taller uses up the gap of 55 to the next.
  Place(play, BOTTOM, {0.0f, 200.0f}, {640.0f, 200.0f});
  SetLabelSize(play, 96.0f);
  Wire(play, home, &HomeUI::StartGameClick);
  return home;
}
