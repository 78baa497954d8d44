/*
 * Assembles the ranking popup and the rows it lists. FillRow puts the parts on each kind of row:
 * the template for further ranks, the three medal rows and the player's own row. It fills in the
 * RankingUnit as it goes, and the popup's builder stores units, tab images and list in the popup's
 * fields. The row texts start empty or as placeholders.
 */
#include "content/ranking_templates.hpp"

#include "content/interface_templates.hpp"
#include "content/meta_widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/meta/ranking_popup.hpp"
#include "ui/meta/ranking_unit.hpp"

#include <string>

namespace {

// Row backgrounds, row rectangles and the list layout all use this size, while the part positions
// in FillRow are fixed offsets fitted to a width of 860.
constexpr glm::vec2 ROW_SIZE{860.0f, 130.0f};
const engine::Color ROW_BACK{0.16f, 0.20f, 0.30f, 1.0f};
const engine::Color MY_ROW_BACK{0.10f, 0.36f, 0.62f, 1.0f};
const engine::Color TAB_COLOR{0.16f, 0.50f, 0.86f, 1.0f};

// Fills a row object with its parts; `medal` replaces the rank label for the top three.
RankingUnit& FillRow(UiKit& kit, engine::SceneObject& row, const engine::Color& back, int medal) {
  engine::Image& strip = row.Add<engine::Image>(kit.Box(ROW_SIZE, engine::WHITE));
  strip.SetColor(back);
  strip.SetTakesPresses(false);
  RankingUnit& unit = row.Add<RankingUnit>();
  // A medal of 0 to 2 picks the picture, and rankText is then left unset; -1 gives a rank label
  // instead.
  if (medal >= 0) {
    engine::Image& icon = PlacedBox(kit, row, "Medal", {-370.0f, 0.0f}, {100.0f, 100.0f}, engine::WHITE);
    icon.SetPicture(MakeMedalTexture(medal, 96));
  } else {
    unit.rankText = PlacedLabel(row, "Rank", "0", {-370.0f, 0.0f}, {110.0f, 100.0f}, UI_LABEL_SIZE, engine::WHITE);
  }
  engine::Image& skin = PlacedBox(kit, row, "Skin", {-250.0f, 0.0f}, {96.0f, 96.0f}, engine::WHITE);
  skin.SetCornerRadius(12.0f);
  unit.skinIcon = skin;
  engine::Text& name = PlacedLabel(row, "Name", "", {10.0f, 0.0f}, {380.0f, 100.0f}, UI_LABEL_SIZE, engine::WHITE);
  // PlacedLabel centres its text, so the left alignment has to come after it.
  name.SetAlignment(engine::TextAlignment::Left);
  unit.nameText = name;
  unit.scoreText = PlacedLabel(row, "Score", "", {320.0f, 0.0f}, {200.0f, 100.0f}, UI_LABEL_SIZE, UI_GOLD);
  return unit;
}

engine::Image& Tab(UiKit& kit, engine::SceneObject& parent, RankingPopup& popup, const char* label, float x,
                   bool hunting) {
  engine::Button& tab = AddButton(kit, parent, std::string("Tab") + label, label, {x, 0.0f}, {400.0f, 120.0f},
                                  TAB_COLOR);
  if (hunting)
    OnPress(tab, popup, [](RankingPopup& p) { p.ChangeTabHunting(); });
  else
    OnPress(tab, popup, [](RankingPopup& p) { p.ChangeTabSurvival(); });
  return *tab.TargetImage();
}

}  // namespace

engine::Template<RankingUnit> MakeRankingRowTemplate(std::shared_ptr<UiKit> kit) {
  return {"RankingRow", [kit](engine::SceneObject& root) -> RankingUnit& {
            // FillRow adds no rectangle to the row, so one has to be there first; PlacedChild sees
            // to this for the player's row.
            AddRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, ROW_SIZE);
            return FillRow(*kit, root, ROW_BACK, -1);
          }};
}

engine::Template<RankingPopup> MakeRankingPopupTemplate(std::shared_ptr<UiKit> kit) {
  // Made once outside the builder, so every popup made from this template is given the same row
  // template.
  const auto row = MakeRankingRowTemplate(kit);
  return {"RankingPopup", [kit, row](engine::SceneObject& root) -> RankingPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "RANKING", .panelSize = {960, 1700}});
            RankingPopup& popup = root.Add<RankingPopup>();
            popup.needInSafeZone = *frame.header;
            popup.rowTemplate = row;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;

            engine::SceneObject& inactive = PlacedChild(panel, "InactiveTabs", {0.0f, 620.0f}, {900.0f, 120.0f});
            // Both containers have the same place and size, so a tab at x -220 or 220 lies on the
            // same spot in either. The two tabs start in the inactive one.
            engine::SceneObject& active = PlacedChild(panel, "ActiveTab", {0.0f, 620.0f}, {900.0f, 120.0f});
            popup.inactiveTabContainer = inactive;
            popup.activeTabContainer = active;
            // There must be an entry per mode before the two tabs are stored by mode.
            popup.tabs.items.resize(GAME_MODE_COUNT);
            popup.tabs[GameMode::Hunting] = Tab(*kit, inactive, popup, "HUNTING", -220.0f, true);
            popup.tabs[GameMode::Survival] = Tab(*kit, inactive, popup, "SURVIVAL", 220.0f, false);

            engine::SceneObject& window = PlacedChild(panel, "List", {0.0f, -20.0f}, {900.0f, 1100.0f});
            window.Add<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
            engine::ScrollList& list = window.Add<engine::ScrollList>();
            engine::SceneObject& content = window.GetScene().CreateObject("Content", &window);
            // Anchored along the window's top edge with the pivot there too, so added height
            // extends the content downwards; size zero means full width and no height yet.
            list.SetContent(&AddRect(content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}));
            list.SetLayout(engine::ListLayout{1, ROW_SIZE, {0.0f, 14.0f}, 10.0f, 10.0f, 20.0f});
            popup.scroll = list;
            popup.content = content;
            for (int rank = 0; rank < 3; ++rank) {
              engine::SceneObject& top = window.GetScene().CreateObject("Top" + std::to_string(rank + 1), &content);
              AddRect(top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, ROW_SIZE);
              popup.top3[static_cast<std::size_t>(rank)] = FillRow(*kit, top, ROW_BACK, rank);
            }
            // A child of the panel, not of the content, so it stays put while the list scrolls. It
            // spans y -755 to -625, below the list's lower edge at -570.
            engine::SceneObject& mine = PlacedChild(panel, "MyRow", {0.0f, -690.0f}, ROW_SIZE);
            popup.myUnit = FillRow(*kit, mine, MY_ROW_BACK, -1);
            popup.loading = PlacedLabel(panel, "Loading", "LOADING...", {0.0f, 0.0f}, {600.0f, 100.0f},
                                        UI_BUTTON_SIZE, UI_DARK_TEXT)
                                .Object();
            return popup;
          }};
}
