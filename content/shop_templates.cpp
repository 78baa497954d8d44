/*
 * Builds the shop and upgrade popups, plus the row of skill icons with stock badges that both of
 * them show. Each popup starts from the common frame, then loops over the skill values to lay out
 * one line per skill, computing positions from the skill's number. Texts, bars and buttons that
 * change later are stored in the popup, or in the row or pack component that owns them. In the
 * shop the skill purchases go to the popup, while upgrades and the free coin pack are handled by
 * the component beside the button.
 */
#include "content/shop_templates.hpp"

#include "content/interface_templates.hpp"
#include "content/meta_widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/enum_values.hpp"
#include "ui/meta/coin_pack_button.hpp"
#include "ui/meta/shop_popup.hpp"
#include "ui/home/skill_number_info.hpp"
#include "ui/meta/upgrade_popup.hpp"
#include "ui/meta/upgrade_row.hpp"

#include <array>
#include <string>

namespace {

// Indexed by the number of the skill, so the order here must follow SkillType. A further skill
// needs a further colour, or SkillIcon would read past the end of the array.
const std::array<engine::Color, 3> SKILL_COLORS{engine::Color{0.55f, 0.40f, 0.30f, 1.0f},
                                                 engine::Color{0.85f, 0.20f, 0.25f, 1.0f},
                                                 engine::Color{0.25f, 0.55f, 0.90f, 1.0f}};
const engine::Color BAR_BACK{0.80f, 0.76f, 0.70f, 1.0f};

// Returns an owned string, so callers can join it with suffixes such as "Icon" or "Row" to name
// objects.
std::string Name(SkillType skill) { return std::string(SkillTypeName(skill)); }

// A round skill icon with its initial.
engine::Image& SkillIcon(UiKit& kit, engine::SceneObject& parent, SkillType skill, glm::vec2 at) {
  const auto index = static_cast<std::size_t>(skill);
  engine::Image& icon = PlacedBox(kit, parent, Name(skill) + "Icon", at, {130.0f, 130.0f}, SKILL_COLORS[index]);
  // Half of the 130 side, which turns the square box into a circle. The two numbers have to change
  // together.
  icon.SetCornerRadius(65.0f);
  // Takes the first character of the name; an empty name would simply give an empty label, since
  // substr accepts a start equal to the length.
  PlacedLabel(icon.Object(), "Initial", Name(skill).substr(0, 1), {0.0f, 0.0f}, {130.0f, 130.0f}, UI_TITLE_SIZE,
              engine::WHITE);
  return icon;
}

}  // namespace

// The returned component belongs to the row object created here, so the reference is good only
// while that object exists.
SkillNumberInfo& BuildSkillNumberInfo(UiKit& kit, engine::SceneObject& parent, float y) {
  engine::SceneObject& row = PlacedChild(parent, "SkillNumberInfo", {0.0f, y}, {800.0f, 160.0f});
  SkillNumberInfo& info = row.Add<SkillNumberInfo>();
  for (const SkillType skill : Quilnar::EnumValues<SkillType>::values) {
    // Centres the row on the middle skill: the numbers 0, 1 and 2 give x of -260, 0 and 260. A
    // fourth skill would land at 520, outside the row's 800 width.
    const float x = (static_cast<float>(skill) - 1.0f) * 260.0f;
    engine::Image& icon = SkillIcon(kit, row, skill, {x, 0.0f});
    // Made a child of the icon, so its offset counts from the icon's centre and it hangs over a
    // corner.
    engine::Image& badge = PlacedBox(kit, icon.Object(), "Badge", {50.0f, -50.0f}, {70.0f, 70.0f}, UI_DARK_TEXT);
    badge.SetCornerRadius(35.0f);
    // Stored by the skill's number rather than in loop order, so a count can be looked up directly
    // from a SkillType. The "+" is only the text it is built with.
    info.skillNumberText[static_cast<std::size_t>(skill)] =
        PlacedLabel(badge.Object(), "Count", "+", {0.0f, 0.0f}, {70.0f, 70.0f}, UI_LABEL_SIZE, engine::WHITE);
  }
  return info;
}

engine::Template<ShopPopup> MakeShopPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"ShopPopup", [kit](engine::SceneObject& root) -> ShopPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "SHOP", .panelSize = {960, 1400}});
            ShopPopup& popup = root.Add<ShopPopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            // The returned reference is not kept here, whereas the upgrade popup stores it in a
            // field.
            BuildSkillNumberInfo(*kit, panel, 460.0f);
            for (const SkillType skill : Quilnar::EnumValues<SkillType>::values) {
              // Rows go down by 190 for each skill: 220, 30 and -160. The coin pack at -480 lies
              // below the last one.
              const float y = 220.0f - static_cast<float>(skill) * 190.0f;
              SkillIcon(*kit, panel, skill, {-320.0f, y});
              PlacedLabel(panel, Name(skill) + "Name", Name(skill), {-90.0f, y}, {300.0f, 80.0f}, UI_BUTTON_SIZE,
                          UI_DARK_TEXT);
              // Built with an empty caption because the coin picture and the price label fill the
              // button instead.
              engine::Button& buy = AddButton(*kit, panel, "Buy" + Name(skill), "", {260.0f, y}, {320.0f, 140.0f},
                                              UI_BUTTON_GREEN);
              engine::Image& coin = PlacedBox(*kit, buy.Object(), "Coin", {-100.0f, 0.0f}, {70.0f, 70.0f}, engine::WHITE);
              coin.SetPicture(kit->Coin());
              // Prices are appended, so an entry's index is the loop's order. It matches the
              // skill's number only while EnumValues lists the skills in ascending order from 0.
              popup.skillPriceText.items.emplace_back(PlacedLabel(buy.Object(), "Price", "0", {40.0f, 0.0f},
                                                                  {200.0f, 100.0f}, UI_BUTTON_SIZE, engine::WHITE));
              // The handler is chosen while building, one line per skill. A skill without a line
              // here would get a button that does nothing when pressed. The Shield button calls
              // BuySpeedup.
              if (skill == SkillType::Hammer) OnPress(buy, popup, [](ShopPopup& p) { p.BuyHammer(); });
              if (skill == SkillType::Magnet) OnPress(buy, popup, [](ShopPopup& p) { p.BuyMagnet(); });
              if (skill == SkillType::Shield) OnPress(buy, popup, [](ShopPopup& p) { p.BuySpeedup(); });
            }
            engine::Button& pack = AddButton(*kit, panel, "FreeCoinPack", "", {0.0f, -480.0f}, {600.0f, 170.0f},
                                             UI_GOLD);
            // The component sits on the button's own object and receives the press itself; the
            // popup only gets a link to it in its list.
            CoinPackButton& packButton = pack.Object().Add<CoinPackButton>();
            engine::Image& coin = PlacedBox(*kit, pack.Object(), "Coin", {-200.0f, 0.0f}, {100.0f, 100.0f}, engine::WHITE);
            coin.SetPicture(kit->Coin());
            packButton.number = PlacedLabel(pack.Object(), "Number", "+0", {-20.0f, 0.0f}, {240.0f, 120.0f},
                                            UI_TITLE_SIZE, engine::WHITE);
            PlacedLabel(pack.Object(), "Free", "FREE", {200.0f, 0.0f}, {160.0f, 100.0f}, UI_BUTTON_SIZE, UI_BUTTON_RED);
            OnPress(pack, packButton, [](CoinPackButton& b) { b.OnClick(); });
            popup.coinPackButtons.emplace_back(packButton);
            return popup;
          }};
}

engine::Template<UpgradePopup> MakeUpgradePopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"UpgradePopup", [kit](engine::SceneObject& root) -> UpgradePopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "UPGRADE", .panelSize = {960, 1300}});
            UpgradePopup& popup = root.Add<UpgradePopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            popup.skillNumberInfo = BuildSkillNumberInfo(*kit, panel, 410.0f);
            for (const SkillType skill : Quilnar::EnumValues<SkillType>::values) {
              // Rows are 200 high and 230 apart, at 160, -70 and -300, which leaves 30 between
              // them.
              const float y = 160.0f - static_cast<float>(skill) * 230.0f;
              engine::SceneObject& rowObject = PlacedChild(panel, Name(skill) + "Row", {0.0f, y}, {900.0f, 200.0f});
              UpgradeRow& row = rowObject.Add<UpgradeRow>();
              // Tells the row which skill it stands for; the rows are otherwise built alike.
              row.skillType = skill;
              SkillIcon(*kit, rowObject, skill, {-360.0f, 0.0f});
              // Same place and size as the bar and created before it, so the back shows wherever
              // the bar is not filled.
              PlacedBox(*kit, rowObject, "BarBack", {-60.0f, 20.0f}, {380.0f, 44.0f}, BAR_BACK);
              engine::Image& bar = PlacedBox(*kit, rowObject, "Bar", {-60.0f, 20.0f}, {380.0f, 44.0f}, UI_BUTTON_GREEN);
              // Horizontal fill lets the row show progress by the filled part alone, without
              // resizing the bar.
              bar.SetFillMethod(engine::FillMethod::Horizontal);
              row.bar = bar;
              row.timeText = PlacedLabel(rowObject, "Time", "+0s", {-60.0f, -45.0f}, {380.0f, 60.0f}, UI_LABEL_SIZE,
                                         UI_DARK_TEXT);
              engine::Button& upgrade = AddButton(*kit, rowObject, "Upgrade" + Name(skill), "", {300.0f, 0.0f},
                                                  {280.0f, 140.0f}, UI_BUTTON_GREEN);
              row.priceText = PlacedLabel(upgrade.Object(), "Price", "0", {0.0f, 0.0f}, {260.0f, 100.0f},
                                          UI_BUTTON_SIZE, engine::WHITE);
              row.upgradeBtn = upgrade;
              // Bound to the row rather than the popup, so a press reaches the row that already
              // knows its skill and no skill has to be passed along.
              OnPress(upgrade, row, [](UpgradeRow& r) { r.OnUpgradeClick(); });
            }
            return popup;
          }};
}
