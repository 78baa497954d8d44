/*
 * Builds the in-match overlay and wires its parts into one InGameUI. MakeInGameUITemplate makes
 * the pictures and widget templates once, then captures them in a build function that lays out a
 * "Main" layer under the root. The Build helpers hang their objects under that layer and store
 * them in the InGameUI, which therefore has to exist first. Indicators and skill buttons are
 * created on the spot, while emoji, boss warning and steering hint are handed over as templates.
 */
#include "content/hud_templates.hpp"

#include "content/hud_art.hpp"
#include "content/ui_art.hpp"
#include "content/ui_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/framework/large_print.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/hud/big_cube_boss_warning.hpp"
#include "ui/hud/emoji_ui.hpp"
#include "ui/hud/how_to_move_tutorial.hpp"
#include "ui/hud/in_game_rank_row.hpp"
#include "ui/hud/in_game_ui.hpp"
#include "ui/hud/skill_button.hpp"
#include "ui/hud/speed_up_tutorial.hpp"
#include "ui/hud/train_indicator.hpp"

#include <array>
#include <string>

namespace {

using hud::Picture;

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
constexpr glm::vec2 TOP{0.5f, 1.0f};
const engine::Color SHADE{0.06f, 0.07f, 0.12f, 0.62f};
const engine::Color EVENT_PURPLE{0.72f, 0.36f, 1.0f, 1.0f};
constexpr float ROW_HEIGHT = 62.0f;
// The 24 is a margin of 12 above and 12 below the rows: 5 × 62 + 24 = 334 high. BuildBoard starts
// its first row 12 below the top, so the two must change together.
constexpr glm::vec2 BOARD_SIZE{450.0f, HUD_RANK_ROWS * ROW_HEIGHT + 24.0f};

struct KillBanner {
  const char* text;
  engine::Color color;
};
// BuildBanner turns entry i into both killTextSprites[i] and killTexts[i], so the order here is
// the order of those two parallel lists.
const std::array<KillBanner, 5> KILL_BANNERS{{
    {"FIRST KILL", {0.16f, 0.50f, 0.86f, 1.0f}},
    {"DOUBLE KILL", {0.18f, 0.62f, 0.30f, 1.0f}},
    {"TRIPLE KILL", {0.90f, 0.46f, 0.08f, 1.0f}},
    {"MEGA KILL", {0.86f, 0.18f, 0.20f, 1.0f}},
    {"GODLIKE", {0.56f, 0.20f, 0.82f, 1.0f}},
}};

// Both anchors are the same point, so the panel keeps its size whatever its parent's. The box is
// made white at that size and gets its shade from the image's colour; presses go through to what
// lies behind.
engine::SceneObject& Panel(UiKit& kit, engine::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                           glm::vec2 position, glm::vec2 size) {
  engine::SceneObject& panel = Child(parent, name);
  AddRect(panel, anchor, anchor, pivot, position, size);
  engine::Image& back = panel.Add<engine::Image>(kit.Box(size, engine::WHITE));
  back.SetColor(SHADE);
  back.SetTakesPresses(false);
  return panel;
}

// The size comes from sizeOffset, which is added to the span between the anchors. A zero span
// gives a fixed size, while a full span follows the parent: -200 across a row 426 wide leaves a
// label 226 wide.
engine::Text& Label(engine::SceneObject& parent, const char* name, const char* text, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeOffset, float fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::Center) {
  engine::SceneObject& object = Child(parent, name);
  AddRect(object, anchorMin, anchorMax, CENTRE, position, {0.0f, 0.0f}).SetSizeOffset(sizeOffset);
  engine::Text& label = AddLabel(object, text, fontSize, engine::WHITE);
  label.SetAlignment(alignment);
  return label;
}

void BuildBoard(UiKit& kit, engine::SceneObject& main, InGameUI& ui) {
  engine::SceneObject& board = Panel(kit, main, "Leaderboard", TOP_LEFT, TOP_LEFT, {24.0f, -180.0f}, BOARD_SIZE);
  // The larger values take room from the right; the board grows there (its left edge is its
  // pivot) so the longest value still stands clear of the longest name.
  LargePrint::Widen(board, 56.0f);
  for (int i = 0; i < HUD_RANK_ROWS; ++i) {
    engine::SceneObject& row = Child(board, "Row");
    // Rows stretch with the board's width, 24 narrower, so widening the board widens them too. Row
    // 0 starts at -12 and row 4 at -260, ending at -322, which leaves 12 of the 334 free below.
    AddRect(row, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f - ROW_HEIGHT * static_cast<float>(i)},
            {0.0f, ROW_HEIGHT})
        .SetSizeOffset({-24.0f, ROW_HEIGHT});
    InGameRankRow& rankRow = row.Add<InGameRankRow>();
    rankRow.rankText = Label(row, "Rank", "", {0.0f, 0.0f}, {0.0f, 1.0f}, {34.0f, 0.0f}, {64.0f, 0.0f}, 38.0f);
    rankRow.nameText = Label(row, "Name", "", {0.0f, 0.0f}, {1.0f, 1.0f}, {-10.0f, 0.0f}, {-200.0f, 0.0f}, 38.0f,
                             engine::TextAlignment::Left);
    // The centre sits half the width, 58 of 116, inside the right edge, so the digits end flush
    // with the row. The -22 below is half of the extra 44 for the same reason: growing about the
    // centre alone would push the right edge out by 22.
    rankRow.scoreText = Label(row, "Score", "", {1.0f, 0.0f}, {1.0f, 1.0f}, {-58.0f, 0.0f}, {116.0f, 0.0f}, 40.0f,
                              engine::TextAlignment::Right);
    // Wider to the left for the longest values, its right edge where it was.
    LargePrint::On(*rankRow.scoreText, 52.0f, 44.0f, -22.0f);
    ui.rankRows.emplace_back(rankRow);
  }
}

void BuildCounters(UiKit& kit, const HudPictures& art, engine::SceneObject& main, InGameUI& ui) {
  // The clock's and the count's labels sit on their panels' own objects, so that hiding a
  // label (in the modes without it) hides its panel too.
  engine::SceneObject& clock = Panel(kit, main, "Clock", TOP, {0.5f, 1.0f}, {0.0f, -30.0f}, {300.0f, 120.0f});
  ui.timeText = AddLabel(clock, "00:00", 76.0f, engine::WHITE);

  // Opponents left (Hunting) and event items (Event) share the place by the surrender button.
  engine::SceneObject& remain = Panel(kit, main, "Remain", TOP_LEFT, TOP_LEFT, {170.0f, -30.0f}, {200.0f, 120.0f});
  engine::Text& number = AddLabel(remain, "0", 60.0f, engine::WHITE);
  // The digits sit at the bottom because the caption takes the top of the same panel, from 4 to 44
  // below its edge.
  number.SetAlignment(engine::TextAlignment::Bottom);
  ui.remainNumberText = number;
  ui.remainText = Label(remain, "Label", "ALIVE", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -24.0f}, {0.0f, 40.0f}, 32.0f);

  engine::SceneObject& events = Panel(kit, main, "EventItems", TOP_LEFT, TOP_LEFT, {170.0f, -30.0f}, {200.0f, 120.0f});
  // The star's centre is 170 + 56 = 226 from the left and 30 + 60 = 90 below the top of Main.
  // BuildFlyingPictures repeats that point as {226, -90}, so move the two together.
  Picture(events, "Icon", art.star, {0.0f, 0.5f}, {56.0f, 0.0f}, glm::vec2(80.0f), EVENT_PURPLE);
  ui.eventItemGO = events;
  ui.eventItemNumberText = Label(events, "Number", "0", {0.45f, 0.0f}, {1.0f, 1.0f}, {-8.0f, 0.0f}, {0.0f, 0.0f}, 60.0f);
}

void BuildSurrender(UiKit& kit, const HudPictures& art, engine::SceneObject& main, InGameUI& ui) {
  engine::SceneObject& object = Child(main, "Surrender");
  AddRect(object, TOP_LEFT, TOP_LEFT, TOP_LEFT, {30.0f, -30.0f}, glm::vec2(UI_MIN_TOUCH));
  object.Add<engine::Image>(kit.Box(glm::vec2(UI_MIN_TOUCH), engine::WHITE)).SetColor(UI_BUTTON_RED);
  engine::Button& button = object.Add<engine::Button>();
  Picture(object, "Flag", art.flag, CENTRE, {4.0f, 4.0f}, glm::vec2(84.0f), engine::WHITE);
  // The listener holds a Ref instead of a plain reference and checks it on each click, so a click
  // after the display is gone does nothing.
  const engine::Ref<InGameUI> self(ui);
  UiClick::Listen(button, [self] {
    if (InGameUI* display = self.Get()) display->OnSurrenderClick();
  });
}

// Takes the shared pointer, not just a reference, because the skill button templates capture it in
// their build functions.
void BuildCooldownAndSkills(const std::shared_ptr<const HudPictures>& pictures, engine::SceneObject& main, InGameUI& ui) {
  const HudPictures& art = *pictures;
  engine::SceneObject& speedUp = Child(main, "SpeedUp");
  AddRect(speedUp, {0.0f, 0.0f}, {0.0f, 0.0f}, CENTRE, {120.0f, 330.0f}, glm::vec2(160.0f));
  engine::SceneObject& ring = Picture(speedUp, "Cooldown", art.ring, CENTRE, {0.0f, 0.0f}, glm::vec2(160.0f), UI_GOLD);
  engine::Image& fill = *ring.Find<engine::Image>();
  fill.SetFillMethod(engine::FillMethod::Radial);
  fill.SetFillStart(engine::FillStart::Top);
  // The back and the bolt are children of the ring, so switching the ring on or off takes the
  // whole gauge with it. The radial fill is set on the ring's own image alone.
  Picture(ring, "Back", art.disc, CENTRE, {0.0f, 0.0f}, glm::vec2(118.0f), {0.06f, 0.07f, 0.12f, 0.7f});
  Picture(ring, "Bolt", art.bolt, CENTRE, {0.0f, 0.0f}, glm::vec2(80.0f), UI_GOLD);
  ui.cooldown = fill;
  ring.SetOn(false);

  // Centres stand 250, 465 and 680 above the bottom edge. Buttons 190 across at a step of 215
  // leave gaps of 25.
  for (int skill = 0; skill < 3; ++skill) {
    SkillButton& button = main.GetScene().Create(MakeSkillButtonTemplate(pictures, skill), &main);
    // The template centres the button on its parent; its rect is re-anchored here to the bottom
    // right corner and keeps its size.
    engine::UiRect& rect = engine::UiRect::On(button.Object());
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetAnchoredPosition({-120.0f, 250.0f + 215.0f * static_cast<float>(skill)});
    ui.skillButtons.emplace_back(button);
  }
}

void BuildBanner(engine::SceneObject& main, InGameUI& ui) {
  engine::SceneObject& banner = Child(main, "KillText");
  AddRect(banner, CENTRE, CENTRE, CENTRE, {0.0f, 430.0f}, {720.0f, 150.0f});
  engine::Image& picture = banner.Add<engine::Image>();
  picture.SetTakesPresses(false);
  for (const KillBanner& b : KILL_BANNERS) {
    // Made at the same 720 × 150 as the banner's rect, so the rounded corners are not stretched.
    ui.killTextSprites.push_back(MakeRoundedPanelTexture(std::string("HUD_Kill_") + b.text, {720, 150}, 48, b.color,
                                                         Darker(b.color), 14));
    ui.killTexts.emplace_back(b.text);
  }
  ui.killTextLabel = Label(banner, "Label", KILL_BANNERS[0].text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 6.0f}, {0.0f, 0.0f}, 84.0f);
  ui.killTextGO = banner;
  ui.killTextImage = picture;
  banner.SetOn(false);
}

void BuildFlyingPictures(const HudPictures& art, engine::SceneObject& main, InGameUI& ui) {
  engine::SceneObject& coin = Picture(main, "CoinFakeCollect", art.coin, CENTRE, {0.0f, 0.0f}, glm::vec2(96.0f), engine::WHITE);
  coin.SetOn(false);
  ui.coinFakeCollectImage = *coin.Find<engine::Image>();
  // The event item flies from where the counter's star is: its place is the target of every flight.
  engine::SceneObject& item = Picture(main, "EventItemFakeCollect", art.star, TOP_LEFT, {226.0f, -90.0f}, glm::vec2(80.0f),
                                      EVENT_PURPLE);
  item.SetOn(false);
  ui.eventItemFakeCollectImage = *item.Find<engine::Image>();
}

}  // namespace

// The pictures and widget templates are made outside the build function, so building the template
// again reuses them. The [=] capture copies the shared pointers and templates, which keeps them
// alive as long as the template itself.
engine::Template<InGameUI> MakeInGameUITemplate(std::shared_ptr<UiKit> kit) {
  std::shared_ptr<const HudPictures> art = MakeHudPictures(*kit);
  const auto indicator = MakeTrainIndicatorTemplate(art);
  const auto emoji = MakeEmojiTemplate(art);
  const auto boss = MakeBossWarningTemplate(art);
  const auto howToMove = MakeHowToMoveTemplate(kit);
  return {"InGameUI", [=](engine::SceneObject& root) -> InGameUI& {
            Stretch(root);
            InGameUI& ui = root.Add<InGameUI>();
            engine::SceneObject& main = Child(root, "Main");
            Stretch(main);
            ui.main = main;
            // First child of Main, so what is added later is drawn over it. It stretches over the
            // whole display and therefore must not take presses.
            engine::SceneObject& vignette = Child(main, "BossVignette");
            Stretch(vignette);
            engine::Image& edge = vignette.Add<engine::Image>(art->vignette);
            edge.SetTakesPresses(false);
            ui.bossVignette = edge;
            vignette.SetOn(false);
            engine::SceneObject& markers = Child(main, "Indicators");
            Stretch(markers);
            for (int i = 0; i < HUD_INDICATOR_COUNT; ++i) ui.trainIndicators.emplace_back(root.GetScene().Create(indicator, &markers));
            engine::SceneObject& bubbles = Child(main, "Emoji");
            Stretch(bubbles);
            ui.emojiUIContainer = bubbles;
            ui.emojiTemplate = emoji;
            ui.bossWarningTemplate = boss;
            ui.howToMoveTemplate = howToMove;

            BuildBoard(*kit, main, ui);
            BuildCounters(*kit, *art, main, ui);
            BuildSurrender(*kit, *art, main, ui);
            BuildCooldownAndSkills(art, main, ui);
            BuildBanner(main, ui);
            ui.howToSpeedUp = BuildSpeedUpHint(*kit, *art, main);
            BuildFlyingPictures(*art, main, ui);
            // Only Main is switched off. The root stays on, so the InGameUI sits on an object that
            // is still on while the overlay is hidden.
            main.SetOn(false);
            return ui;
          }};
}

InGameUI& BuildInGameUI(engine::SceneObject& canvas, std::shared_ptr<UiKit> kit) {
  engine::SceneObject* screens = nullptr;
  // Looks at direct children only and stops at the first match; without one the overlay goes
  // straight under the canvas.
  for (std::size_t i = 0; i < canvas.ChildCount() && !screens; ++i)
    if (canvas.Child(i)->Name() == "Screens") screens = canvas.Child(i);
  return canvas.GetScene().Create(MakeInGameUITemplate(std::move(kit)), screens ? screens : &canvas);
}
