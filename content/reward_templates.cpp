/*
 * Assembles the daily reward, idle reward and lucky wheel popups. Each builder makes the frame
 * first, because the panel, header and close button used afterwards come from it. It then adds the
 * popup component and stores in its fields the objects the popup works with later. Buttons just
 * call a method of the popup; no reward is worked out here. The reward texts on cards and wheel
 * are fixed labels, so they have to match what the popups pay for the same index.
 */
#include "content/reward_templates.hpp"

#include "content/interface_templates.hpp"
#include "content/meta_widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/daily_reward_unit.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/spin_popup.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

const engine::Color DAY_CARD{0.93f, 0.89f, 0.80f, 1.0f};
const engine::Color TODAY_GLOW{1.0f, 0.86f, 0.30f, 1.0f};
const engine::Color CLAIMED_TICK{0.22f, 0.72f, 0.32f, 1.0f};

// What each day card says, in ladder order.
constexpr std::array<const char*, DailyRewardPopup::UNIT_COUNT> DAY_REWARD_TEXT{
    "2 Shield", "500", "2 Magnet", "2 Hammer", "1000", "Trail", "Skin", "1000"};
// What each wheel segment pays, in segment order (segment i centred at i x 45 degrees).
constexpr std::array<const char*, SpinPopup::SEGMENT_COUNT> WHEEL_TEXT{
    "2 Hammer", "900", "1 Hammer", "600", "2 Magnet", "400", "2 Shield", "200"};
// Slots reach from 245 to 345 out from the centre. At 245 half a 45 degree segment is 245 x tan
// 22.5 = 101 wide, more than the slot's half width of 95, and the outer corners lie at about 358,
// inside the disc's radius of 380.
constexpr float WHEEL_SLOT_RADIUS = 295.0f;
constexpr glm::vec2 WHEEL_SLOT_SIZE{190.0f, 100.0f};
const std::array<engine::Color, 2> WHEEL_COLORS{engine::Color{0.98f, 0.55f, 0.20f, 1.0f},
                                                 engine::Color{0.20f, 0.62f, 0.92f, 1.0f}};

// Builds one card for a day counted from 0, back to front: highlight, face, texts, tick. The index
// also picks the reward text, so it must be below UNIT_COUNT.
DailyRewardUnit& DayCard(UiKit& kit, engine::SceneObject& parent, int index, glm::vec2 at, glm::vec2 size) {
  engine::SceneObject& card = PlacedChild(parent, "Day" + std::to_string(index + 1), at, size);
  DailyRewardUnit& unit = card.Add<DailyRewardUnit>();
  // 16 larger than the card in each direction, so a rim 8 wide shows around the face, which is
  // made after it and covers the rest.
  engine::Image& glow = PlacedBox(kit, card, "Highlight", {0.0f, 0.0f}, size + glm::vec2(16.0f), TODAY_GLOW);
  unit.highlight = glow.Object();
  PlacedBox(kit, card, "Face", {0.0f, 0.0f}, size, DAY_CARD);
  const std::string day = index < 7 ? "Day " + std::to_string(index + 1) : "Day 8";
  PlacedLabel(card, "DayLabel", day, {0.0f, size.y / 2 - 34.0f}, {size.x, 50.0f}, UI_LABEL_SIZE, UI_DARK_TEXT);
  PlacedLabel(card, "Reward", DAY_REWARD_TEXT[static_cast<std::size_t>(index)], {0.0f, -10.0f}, {size.x, 60.0f},
              UI_LABEL_SIZE, UI_DARK_TEXT);
  // Sits in the lower right corner: on a 280 x 260 card its centre is (110, -100), which leaves 6
  // to both edges.
  engine::Image& tick = PlacedBox(kit, card, "Tick", {size.x / 2 - 30.0f, -size.y / 2 + 30.0f}, {48.0f, 48.0f},
                                  CLAIMED_TICK);
  PlacedLabel(tick.Object(), "Mark", "OK", {0.0f, 0.0f}, {48.0f, 48.0f}, 24.0f, engine::WHITE);
  unit.tick = tick.Object();
  // A new card shows neither the glow nor the tick; the OK mark goes with the tick, being its
  // child.
  glow.Object().SetOn(false);
  tick.Object().SetOn(false);
  return unit;
}

}  // namespace

engine::Template<DailyRewardPopup> MakeDailyRewardPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"DailyRewardPopup", [kit](engine::SceneObject& root) -> DailyRewardPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "DAILY REWARD", .panelSize = {960, 1400}});
            DailyRewardPopup& popup = root.Add<DailyRewardPopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            const glm::vec2 card{280.0f, 260.0f};
            for (int i = 0; i < 7; ++i) {
              // Integer division gives the row and the remainder the column: day 5 has i = 4, so
              // row 1 and column 1 put it at (0, 120). Steps of 300 and 280 leave 20 between
              // cards, enough for two highlight rims of 8.
              const glm::vec2 at{(i % 3 - 1) * 300.0f, 400.0f - (i / 3) * 280.0f};
              popup.units.emplace_back(DayCard(*kit, *frame.panel, i, at, card));
            }
            // Day 8 takes the right end of day 7's row, with the middle place left empty, and is
            // added last so that units stay in day order.
            DailyRewardUnit& day8 = DayCard(*kit, *frame.panel, 7, {300.0f, -160.0f}, card);
            popup.units.emplace_back(day8);
            popup.day8Text = PlacedLabel(day8.Object(), "When", "Today", {0.0f, -80.0f}, {card.x, 50.0f},
                                         UI_LABEL_SIZE, UI_BUTTON_RED);

            engine::Button& claim = AddButton(*kit, *frame.panel, "Claim", "CLAIM", {-220.0f, -520.0f},
                                              {380.0f, 150.0f}, UI_BUTTON_GREEN);
            OnPress(claim, popup, [](DailyRewardPopup& p) { p.Claim(); });
            engine::Button& x2 = AddButton(*kit, *frame.panel, "ClaimX2", "x2 VIDEO", {220.0f, -520.0f},
                                           {380.0f, 150.0f}, UI_BUTTON_BLUE);
            OnPress(x2, popup, [](DailyRewardPopup& p) { p.ClaimWithRewardVideo(); });
            // Takes the very place of the x2 button and calls the same method. Both are left on
            // here, and the popup gets each as an object of its own to switch.
            engine::Button& extra = AddButton(*kit, *frame.panel, "ClaimWithCoin", "+1000 VIDEO", {220.0f, -520.0f},
                                              {380.0f, 150.0f}, UI_BUTTON_BLUE);
            OnPress(extra, popup, [](DailyRewardPopup& p) { p.ClaimWithRewardVideo(); });
            popup.claimButtons = {claim, x2, extra};
            popup.claimX2 = x2.Object();
            popup.claimWithCoin = extra.Object();
            return popup;
          }};
}

engine::Template<IdleRewardPopup> MakeIdleRewardPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"IdleRewardPopup", [kit](engine::SceneObject& root) -> IdleRewardPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "IDLE REWARD", .panelSize = {900, 1000}});
            IdleRewardPopup& popup = root.Add<IdleRewardPopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            PlacedLabel(panel, "AwayLabel", "Time away", {0.0f, 280.0f}, {800.0f, 60.0f}, UI_LABEL_SIZE, UI_DARK_TEXT,
                        false);
            popup.time = PlacedLabel(panel, "Time", "00:00:00", {0.0f, 200.0f}, {800.0f, 90.0f}, UI_TITLE_SIZE,
                                     UI_DARK_TEXT);
            // Asked for in white so that the coin picture keeps its own colours.
            engine::Image& coin = PlacedBox(*kit, panel, "Coin", {-130.0f, 40.0f}, {110.0f, 110.0f}, engine::WHITE);
            coin.SetPicture(kit->Coin());
            popup.rewardNumber = PlacedLabel(panel, "Reward", "0", {60.0f, 40.0f}, {300.0f, 110.0f}, UI_TITLE_SIZE,
                                             UI_DARK_TEXT);
            popup.rewardSpeed = PlacedLabel(panel, "Speed", "+2", {-40.0f, -60.0f}, {200.0f, 60.0f}, UI_LABEL_SIZE,
                                            UI_BUTTON_GREEN);
            PlacedLabel(panel, "PerMinute", "/ min", {100.0f, -60.0f}, {200.0f, 60.0f}, UI_LABEL_SIZE, UI_DARK_TEXT,
                        false);
            engine::Button& claim = AddButton(*kit, panel, "Claim", "CLAIM", {-210.0f, -330.0f}, {360.0f, 150.0f},
                                              UI_BUTTON_GREEN);
            OnPress(claim, popup, [](IdleRewardPopup& p) { p.Claim(); });
            engine::Button& x3 = AddButton(*kit, panel, "ClaimX3", "x3 VIDEO", {210.0f, -330.0f}, {360.0f, 150.0f},
                                           UI_BUTTON_BLUE);
            OnPress(x3, popup, [](IdleRewardPopup& p) { p.ClaimWithRewardVideo(); });
            return popup;
          }};
}

engine::Template<SpinPopup> MakeSpinPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"SpinPopup", [kit](engine::SceneObject& root) -> SpinPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "LUCKY WHEEL", .panelSize = {960, 1400}});
            SpinPopup& popup = root.Add<SpinPopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            engine::SceneObject& wheel = PlacedChild(panel, "Wheel", {0.0f, 120.0f}, {760.0f, 760.0f});
            // The disc is drawn on the wheel object itself, so turning that object turns disc and
            // slots together. A corner radius of 380, half the side, makes the square a circle.
            engine::Image& disc = wheel.Add<engine::Image>(kit->Box({760.0f, 760.0f}, engine::WHITE));
            disc.SetCornerRadius(380.0f);
            disc.SetColor(UI_GOLD);
            disc.SetTakesPresses(false);
            popup.wheel = wheel;
            // Segment i is drawn i x 45 degrees clockwise from the top, so a wheel turned
            // (counter-clockwise) to Z = i x 45 brings it under the pointer.
            for (int i = 0; i < SpinPopup::SEGMENT_COUNT; ++i) {
              // For i = 2 the angle is -90 degrees, so the slot lands at (295, 0), a quarter turn
              // clockwise from the top.
              const float degrees = -SpinPopup::SEGMENT_DEGREES * static_cast<float>(i);
              const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
              // Far enough out and narrow enough that neighbouring slots never cover each
              // other's labels (at radius 240 a slot has only ~200 units of its own).
              const glm::vec2 at{-std::sin(radians) * WHEEL_SLOT_RADIUS, std::cos(radians) * WHEEL_SLOT_RADIUS};
              engine::Image& slot = PlacedBox(*kit, wheel, "Reward" + std::to_string(i), at, WHEEL_SLOT_SIZE,
                                              WHEEL_COLORS[static_cast<std::size_t>(i % 2)]);
              // Turned by the same angle, each slot's top points outwards, and it stands upright
              // once the wheel's own turn of i x 45 cancels it.
              slot.Object().GetTransform().SetLocalAngles({0.0f, 0.0f, degrees});
              PlacedLabel(slot.Object(), "Text", WHEEL_TEXT[static_cast<std::size_t>(i)], {0.0f, 0.0f},
                          WHEEL_SLOT_SIZE - glm::vec2(10.0f, 0.0f), 30.0f, engine::WHITE);
              popup.rewardObjs.emplace_back(slot.Object());
            }
            // Hangs on the panel, not the wheel, so it stays still during a spin. It reaches down
            // to y 475, over the wheel's top edge at 500.
            PlacedBox(*kit, panel, "Pointer", {0.0f, 520.0f}, {60.0f, 90.0f}, UI_BUTTON_RED);
            engine::Button& spin = AddButton(*kit, panel, "Spin", "SPIN", {0.0f, -500.0f}, {440.0f, 160.0f},
                                             engine::WHITE);
            popup.spinBtnBackground = *spin.TargetImage();
            // These two carry their colour in the box itself, which is why the button is made
            // white: either can go on it without being tinted. They match its 440 x 160 size.
            popup.freeBackground = kit->Box({440.0f, 160.0f}, UI_BUTTON_GREEN);
            popup.videoBackground = kit->Box({440.0f, 160.0f}, UI_BUTTON_BLUE);
            // Lies on the button but takes no presses, so the box does not stop a click meant for
            // SPIN.
            engine::Image& video = PlacedBox(*kit, spin.Object(), "VideoIcon", {-170.0f, 0.0f}, {70.0f, 70.0f},
                                             UI_BUTTON_RED);
            PlacedLabel(video.Object(), "Play", ">", {0.0f, 0.0f}, {70.0f, 70.0f}, UI_LABEL_SIZE, engine::WHITE);
            popup.videoIcon = video.Object();
            OnPress(spin, popup, [](SpinPopup& p) { p.OnSpinClick(); });
            return popup;
          }};
}
