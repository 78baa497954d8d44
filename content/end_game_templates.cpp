/*
 * Builds the screens for the end of a match out of scene objects. Each maker returns a named
 * template whose lambda lays out the objects, adds the component that runs the screen and stores
 * the texts, buttons and pictures in that component's fields; no press handler is attached here.
 * Shared pointers in the lambdas keep the kit and the textures alive as long as the templates. The
 * end-of-match popup is given its revive and reward panels as templates rather than as built
 * objects, and AddEndGamePopups hands the finished screens to the popup manager.
 */
#include "content/end_game_templates.hpp"

#include "content/interface_templates.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/endgame/end_game_revive_group.hpp"
#include "ui/endgame/end_game_reward_group.hpp"
#include "ui/endgame/new_cube_popup.hpp"
#include "ui/endgame/surrender_popup.hpp"
#include "ui/framework/large_print.hpp"
#include "ui/framework/popup_manager.hpp"

#include <array>

namespace {

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
// Panel covers this much of its top edge with the title bar, so content has to stay below half the
// panel's height minus 160. That limit is 550 - 160 = 390 on REVIVE_PANEL and 625 - 160 = 465 on
// REWARD_PANEL.
constexpr float HEADER_HEIGHT = 160.0f;
constexpr glm::vec2 REVIVE_PANEL{900.0f, 1100.0f};
constexpr glm::vec2 REWARD_PANEL{900.0f, 1250.0f};
const engine::Color RING_BACK{0.86f, 0.84f, 0.80f, 1.0f};
const engine::Color DECLINE_GREY{0.46f, 0.50f, 0.58f, 1.0f};
const engine::Color TICKET_BACK{1.0f, 0.93f, 0.70f, 1.0f};
const engine::Color EVENT_ITEM{0.86f, 0.24f, 0.62f, 1.0f};
const engine::Color HEADLINE_GOLD{1.0f, 0.86f, 0.30f, 1.0f};

// Anchors and pivot all sit at the centre, so `at` is the offset from the parent's centre to the
// object's centre, with y upwards. In the 760 high ticket offer, a title at y 280 lies 100 below
// the top edge at 380.
engine::SceneObject& Centred(engine::SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size) {
  engine::SceneObject& object = Child(parent, std::move(name));
  AddRect(object, CENTRE, CENTRE, CENTRE, at, size);
  return object;
}

// Centres the text whatever AddLabel chose, so a caller that wants another alignment has to set it
// on the returned text afterwards, as the reward amount does.
engine::Text& Label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 at, glm::vec2 size,
                    float fontSize, const engine::Color& color, bool bold = true) {
  engine::Text& label = AddLabel(Centred(parent, std::move(name), at, size), std::move(text), fontSize, color, bold);
  label.SetAlignment(engine::TextAlignment::Center);
  return label;
}

engine::Image& Picture(engine::SceneObject& parent, std::string name, std::shared_ptr<engine::Texture> picture,
                       glm::vec2 at, glm::vec2 size) {
  engine::Image& image = Centred(parent, std::move(name), at, size).Add<engine::Image>(std::move(picture));
  // Pictures are decoration and must let presses through: the coin laid over the video button
  // would otherwise catch presses meant for the button.
  image.SetTakesPresses(false);
  return image;
}

// A corner radius of 64 on a 128 pixel square is half the side, so the four corners meet and the
// panel becomes a circle.
std::shared_ptr<engine::Texture> Disc(const char* name, const engine::Color& color) {
  return MakeRoundedPanelTexture(name, {128, 128}, 64, color, color, 0);
}

// A rounded panel with its title bar, centred on `root`; content goes on the panel.
engine::SceneObject& Panel(UiKit& kit, engine::SceneObject& root, glm::vec2 size, std::string title) {
  engine::SceneObject& panel = Centred(root, "Panel", {0.0f, 0.0f}, size);
  // The box is painted white so that the image's colour alone decides the shade.
  panel.Add<engine::Image>(kit.Box(size, engine::WHITE)).SetColor(UI_PANEL);
  engine::SceneObject& header = Child(panel, "Header");
  const glm::vec2 bar{size.x, HEADER_HEIGHT};
  // Anchored and pivoted at the top middle, so the bar hangs from the panel's top edge whatever
  // the panel's height.
  AddRect(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, bar);
  header.Add<engine::Image>(kit.Box(bar, engine::WHITE)).SetColor(UI_TITLE_BAR);
  engine::SceneObject& text = Child(header, "Title");
  Stretch(text);
  AddLabel(text, std::move(title), UI_TITLE_SIZE, engine::WHITE);
  return panel;
}

// Searches the button's objects for the text that AddButton placed there. The result is
// dereferenced directly, so the button must have a text in its tree.
engine::Text& ButtonLabel(engine::Button& button) { return *button.Object().FindInTree<engine::Text>(); }

// Fills claimTicketButton and skipTicketReward of `group`. The offer hangs on the panel and not on
// ReviveMain, so either can be switched on or off without the other.
void BuildTicketOffer(UiKit& kit, engine::SceneObject& panel, EndGameReviveGroup& group) {
  engine::SceneObject& offer = Centred(panel, "SkipTicketReward", {0.0f, -60.0f}, {780.0f, 760.0f});
  offer.Add<engine::Image>(kit.Box({780.0f, 760.0f}, engine::WHITE)).SetColor(TICKET_BACK);
  Label(offer, "Title", "FREE GIFT", {0.0f, 280.0f}, {700.0f, 110.0f}, UI_TITLE_SIZE, UI_DARK_TEXT);
  engine::SceneObject& stub = Centred(offer, "Ticket", {0.0f, 60.0f}, {520.0f, 220.0f});
  engine::Image& ticket = stub.Add<engine::Image>(kit.Box({520.0f, 220.0f}, engine::WHITE));
  ticket.SetColor(UI_GOLD);
  ticket.SetTakesPresses(false);
  Label(stub, "Text", "SKIP TICKETS", {0.0f, 0.0f}, {440.0f, 100.0f}, UI_BUTTON_SIZE, UI_DARK_TEXT);
  Label(offer, "Hint", "Each one revives you without a video", {0.0f, -110.0f}, {720.0f, 80.0f}, UI_LABEL_SIZE,
        UI_DARK_TEXT, false);
  group.claimTicketButton = AddButton(kit, offer, "ClaimButton", "Claim", {0.0f, -260.0f}, {560.0f, 170.0f}, UI_BUTTON_GREEN);
  group.skipTicketReward = offer;
}

}  // namespace

engine::Template<EndGameReviveGroup> MakeEndGameReviveGroupTemplate(std::shared_ptr<UiKit> kit) {
  // Both discs are made once per template and shared by the panels built from it. ringBack is
  // white because two pictures use it, each with its own colour.
  const auto ring = Disc("UI_CountdownRing", UI_GOLD);
  const auto ringBack = Disc("UI_CountdownRingBack", engine::WHITE);
  return {"EndGameReviveGroup", [kit, ring, ringBack](engine::SceneObject& root) -> EndGameReviveGroup& {
            Stretch(root);
            EndGameReviveGroup& group = root.Add<EndGameReviveGroup>();
            engine::SceneObject& panel = Panel(*kit, root, REVIVE_PANEL, "Continue?");

            // Ring, number, revive button and count share this parent, so switching reviveMain off
            // removes them together. The decline button and the hint hang on the panel and stay.
            engine::SceneObject& main = Child(panel, "ReviveMain");
            Stretch(main);
            // The ring is three stacked discs, and their order of creation matters: the pale back,
            // the gold fill, then a smaller disc in the panel's colour that looks like a hole. The
            // visible band is (360 - 280) / 2 = 40 wide.
            Picture(main, "RingBack", ringBack, {0.0f, 130.0f}, {360.0f, 360.0f}).SetColor(RING_BACK);
            engine::Image& fill = Picture(main, "Ring", ring, {0.0f, 130.0f}, {360.0f, 360.0f});
            // A radial fill from the top lets the gold disc shrink like a clock face, uncovering
            // RingBack beneath it.
            fill.SetFillMethod(engine::FillMethod::Radial);
            fill.SetFillStart(engine::FillStart::Top);
            Picture(main, "RingInside", ringBack, {0.0f, 130.0f}, {280.0f, 280.0f}).SetColor(UI_PANEL);
            group.countdownCircle = fill;
            group.countdownText = Label(main, "Countdown", "9", {0.0f, 130.0f}, {260.0f, 200.0f}, 140.0f, UI_DARK_TEXT);
            engine::Button& revive = AddButton(*kit, main, "ReviveButton", "Revive", {0.0f, -170.0f}, {620.0f, 180.0f},
                                               UI_BUTTON_GREEN);
            ButtonLabel(revive).SetFontSize(64.0f);
            group.reviveButton = revive;
            group.reviveButtonText = ButtonLabel(revive);
            group.reviveCountText = Label(main, "ReviveCount", "", {0.0f, -310.0f}, {400.0f, 70.0f}, UI_LABEL_SIZE,
                                          UI_DARK_TEXT);
            group.reviveMain = main;

            engine::Button& decline = AddButton(*kit, panel, "NoThanksButton", "No thanks", {0.0f, -440.0f},
                                                {440.0f, 130.0f}, DECLINE_GREY);
            group.noThanksButton = decline;
            engine::Text& hint = Label(panel, "SkipTicketTutorial", "Revive with a ticket: no video needed",
                                       {0.0f, 350.0f}, {820.0f, 70.0f}, UI_LABEL_SIZE, UI_DARK_TEXT, false);
            group.skipTicketTutorial = hint.Object();
            // Built last so that the offer lies over the revive content. It reaches from y -440 to
            // 320, which covers the ring (-50 to 310) and the revive button.
            BuildTicketOffer(*kit, panel, group);
            return group;
          }};
}

engine::Template<EndGameRewardGroup> MakeEndGameRewardGroupTemplate(std::shared_ptr<UiKit> kit, bool eventMode) {
  const auto prize = eventMode ? Disc("UI_EventItem", EVENT_ITEM) : kit->Coin();
  const auto spark = Disc("UI_Spark", engine::WHITE);
  return {eventMode ? "EndGameRewardGroupEvent" : "EndGameRewardGroup",
          [kit, prize, spark, eventMode](engine::SceneObject& root) -> EndGameRewardGroup& {
            Stretch(root);
            EndGameRewardGroup& group = root.Add<EndGameRewardGroup>();
            engine::SceneObject& panel = Panel(*kit, root, REWARD_PANEL, eventMode ? "Event results" : "Results");

            // Sparks round the medal, lit when the panel has appeared.
            const std::array<engine::Color, 4> colours{UI_GOLD, UI_BUTTON_RED, UI_BUTTON_GREEN, UI_BUTTON_BLUE};
            for (int i = 0; i < 8; ++i) {
              // Steps of 45 degrees in radians put eight sparks on an ellipse around the medal at
              // y 300. Spark 0 lands at (200, 300) and spark 1 at about (141, 367).
              const float angle = 0.785398f * static_cast<float>(i);
              engine::Image& s = Picture(panel, "WinFx" + std::to_string(i), spark,
                                         {200.0f * std::cos(angle), 300.0f + 95.0f * std::sin(angle)}, {32.0f, 32.0f});
              // Four colours repeat over eight sparks, so sparks i and i + 4, which face each
              // other across the medal, share a colour.
              s.SetColor(colours[static_cast<std::size_t>(i) % colours.size()]);
              s.Object().SetOn(false);
              group.arrWinFx.emplace_back(s.Object());
            }
            Label(panel, "RankCaption", "Rank", {0.0f, 430.0f}, {400.0f, 60.0f}, UI_LABEL_SIZE, UI_DARK_TEXT, false);
            // The icon starts without a picture. The rank number has the same centre and is
            // created after it, so that the number lies on top.
            group.rankIcon = Picture(panel, "RankIcon", nullptr, {0.0f, 300.0f}, {128.0f, 128.0f});
            group.rankText = Label(panel, "RankText", "1", {0.0f, 300.0f}, {240.0f, 110.0f}, 72.0f, UI_DARK_TEXT);
            group.killText = Label(panel, "KillText", "Kill : 0", {0.0f, 140.0f}, {700.0f, 80.0f}, 48.0f, UI_DARK_TEXT);
            group.scoreText = Label(panel, "ScoreText", "Score : 2", {0.0f, 55.0f}, {700.0f, 80.0f}, 48.0f, UI_DARK_TEXT);
            Picture(panel, "PrizeIcon", prize, {-170.0f, -70.0f}, {110.0f, 110.0f});
            engine::Text& amount = Label(panel, "RewardText", "0", {60.0f, -70.0f}, {340.0f, 120.0f}, 84.0f, UI_DARK_TEXT);
            // Left alignment keeps the number next to the prize icon however many digits it has:
            // the text box starts at 60 - 170 = -110, and the icon ends at -170 + 55 = -115.
            amount.SetAlignment(engine::TextAlignment::Left);
            group.rewardText = amount;

            Label(panel, "VideoCaption", "x3 for a video", {0.0f, -170.0f}, {700.0f, 60.0f}, UI_LABEL_SIZE,
                  UI_DARK_TEXT, false);
            engine::Button& video = AddButton(*kit, panel, "VideoRewardButton", "0", {0.0f, -290.0f}, {640.0f, 170.0f},
                                              UI_BUTTON_GREEN);
            Picture(video.Object(), "Coin", kit->Coin(), {-230.0f, 0.0f}, {90.0f, 90.0f});
            // The coin added above brings no text with it, so the search still meets the button's
            // own label.
            ButtonLabel(video).SetFontSize(64.0f);
            group.videoRewardBtn = video;
            group.videoRewardText = ButtonLabel(video);
            group.homeButton = AddButton(*kit, panel, "HomeButton", "Home", {0.0f, -490.0f}, {440.0f, 140.0f},
                                         UI_BUTTON_BLUE);
            return group;
          }};
}

engine::Template<EndGamePopup> MakeEndGamePopupTemplate(std::shared_ptr<UiKit> kit, bool startHidden) {
  // The three panel templates are made outside the lambda, so their textures are created once with
  // this template and not again for each popup built from it.
  const auto revive = MakeEndGameReviveGroupTemplate(kit);
  const auto reward = MakeEndGameRewardGroupTemplate(kit, false);
  const auto rewardEvent = MakeEndGameRewardGroupTemplate(kit, true);
  return {"EndGamePopup", [revive, reward, rewardEvent, startHidden](engine::SceneObject& object) -> EndGamePopup& {
            Stretch(object);
            engine::Image& dim = object.Add<engine::Image>();
            dim.SetColor({0.0f, 0.0f, 0.0f, UI_DIM_OPACITY});
            engine::SceneObject& root = Child(object, "Root");
            Stretch(root);
            engine::Text& headline = Label(root, "Headline", "", {0.0f, 250.0f}, {1000.0f, 220.0f}, 120.0f, HEADLINE_GOLD);
            // The headline has its own switch: turning Root on does not show it, while turning
            // Root off hides it in either case.
            headline.Object().SetOn(false);
            EndGamePopup& popup = object.Add<EndGamePopup>();
            popup.text = headline;
            popup.reviveGroup = revive;
            popup.rewardGroup = reward;
            popup.rewardGroupEvent = rewardEvent;
            // The dimming image sits on the popup's own object, outside Root, so closing takes
            // both steps. The object itself stays on, and with it the EndGamePopup component.
            if (startHidden) {
              root.SetOn(false);
              dim.SetEnabled(false);
            }
            return popup;
          }};
}

engine::Template<SurrenderPopup> MakeSurrenderPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"SurrenderPopup", [kit](engine::SceneObject& object) -> SurrenderPopup& {
            // Without a close button on the frame, Yes and No are the only buttons laid out here,
            // so the question asks for an answer.
            const PopupFrame frame =
                BuildPopupFrame(*kit, object, {.title = "Surrender?", .panelSize = {860.0f, 700.0f}, .closeButton = false});
            Label(*frame.panel, "Question", "Give up this match?", {0.0f, 60.0f}, {760.0f, 120.0f}, UI_BUTTON_SIZE,
                  UI_DARK_TEXT);
            SurrenderPopup& popup = object.Add<SurrenderPopup>();
            popup.yesButton = AddButton(*kit, *frame.panel, "YesButton", "Yes", {-200.0f, -170.0f}, {340.0f, 150.0f},
                                        UI_BUTTON_RED);
            popup.noButton = AddButton(*kit, *frame.panel, "NoButton", "No", {200.0f, -170.0f}, {340.0f, 150.0f},
                                       UI_BUTTON_GREEN);
            return popup;
          }};
}

engine::Template<NewCubePopup> MakeNewCubePopupTemplate(std::shared_ptr<UiKit> kit, bool startHidden) {
  return {"NewCubePopup", [kit, startHidden](engine::SceneObject& object) -> NewCubePopup& {
            const PopupFrame frame = BuildPopupFrame(
                *kit, object,
                {.title = "New cube!", .panelSize = {900.0f, 1150.0f}, .closeButton = false, .startHidden = startHidden});
            engine::SceneObject& panel = *frame.panel;
            NewCubePopup& popup = object.Add<NewCubePopup>();
            // Built without a picture, since the skin to show is not known when the template runs.
            popup.skinAvatar = Picture(panel, "SkinAvatar", nullptr, {0.0f, 230.0f}, {300.0f, 300.0f});
            popup.number = Label(panel, "Number", "", {0.0f, 20.0f}, {700.0f, 130.0f}, 110.0f, UI_DARK_TEXT);
            // Has to follow the assignment above, because it works on the text that popup.number
            // refers to.
            LargePrint::On(*popup.number, 150.0f);
            Label(panel, "Offer", "Get a Hammer, a Magnet and a Shield", {0.0f, -100.0f}, {840.0f, 70.0f},
                  UI_LABEL_SIZE, UI_DARK_TEXT, false);
            popup.claimButton = AddButton(*kit, panel, "ClaimButton", "Claim", {0.0f, -260.0f}, {620.0f, 180.0f},
                                          UI_BUTTON_GREEN);
            popup.noThanksButton = AddButton(*kit, panel, "NoThanksButton", "No thanks", {0.0f, -440.0f},
                                             {440.0f, 130.0f}, DECLINE_GREY);
            return popup;
          }};
}

void AddEndGamePopups(PopupManager& popups, std::shared_ptr<UiKit> kit) {
  engine::Scene& scene = popups.GetScene();
  // These two are built right away as children of the manager's object, and Add receives the
  // finished component. They need startHidden, or they would stand open in the scene from the
  // start. The surrender question below is passed as a template instead.
  popups.Add(scene.Create(MakeEndGamePopupTemplate(kit, true), &popups.Object()));
  popups.Add(scene.Create(MakeNewCubePopupTemplate(kit, true), &popups.Object()));
  popups.Add(MakeSurrenderPopupTemplate(kit));
}
