#include "content/ad_templates.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/ads/ad_placeholder.hpp"

namespace {

const engine::Color CARD_BACK{0.05f, 0.05f, 0.07f, 0.96f};
const engine::Color BANNER_BACK{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float CLOSE_SIZE = 120.0f;

// Anchors and pivot all sit at the centre, so `position` is an offset from the parent's middle.
// The box is 1.6 times the text size high: size 50 gives 80 units.
engine::Text& Label(engine::SceneObject& parent, const char* name, std::string text, glm::vec2 position, float size,
                    const engine::Color& color) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  AddRect(object, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, {1000.0f, size * 1.6f});
  engine::Text& label = AddLabel(object, std::move(text), size, color);
  label.SetAlignment(engine::TextAlignment::Center);
  return label;
}

}  // namespace

engine::Template<AdPlaceholder> MakeAdPlaceholderTemplate(std::shared_ptr<UiKit> kit) {
  // The builder holds its own share of the kit, which therefore lives as long as the builder does.
  return {"AdsCanvas", [kit](engine::SceneObject& root) -> AdPlaceholder& {
            root.Add<engine::Canvas>().SetDrawOrder(AD_CANVAS_DRAW_ORDER);
            engine::Scene& scene = root.GetScene();

            engine::SceneObject& card = scene.CreateObject("Card", &root);
            Stretch(card);
            card.Add<engine::Image>().SetColor(CARD_BACK);  // takes every touch meant for the game
            engine::Text& title = Label(card, "Title", "Advertisement", {0.0f, 160.0f}, UI_TITLE_SIZE, engine::WHITE);
            Label(card, "Note", "The game goes on when the ad ends", {0.0f, 40.0f}, UI_LABEL_SIZE, UI_PANEL_EDGE);
            engine::Text& seconds = Label(card, "Seconds", "", {0.0f, -120.0f}, UI_TITLE_SIZE, UI_GOLD);
            engine::Button& close =
                AddButton(*kit, card, "CloseAdButton", "X", {0.0f, 0.0f}, glm::vec2(CLOSE_SIZE), UI_BUTTON_RED);
            // Moves the button from the centre to the card's top-right corner. With the pivot in
            // that same corner, its 120 units lie 40 to 160 from the right edge and 140 to 260
            // from the top.
            engine::UiRect& closeRect = engine::UiRect::On(close.Object());
            closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            closeRect.SetPivot({1.0f, 1.0f});
            closeRect.SetAnchoredPosition({-40.0f, -140.0f});

            engine::SceneObject& strip = scene.CreateObject("BannerStrip", &root);
            // The anchors span the whole bottom edge, so a width of 0 means the full canvas width,
            // and the bottom pivot makes the height grow upwards.
            AddRect(strip, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, AD_BANNER_HEIGHT});
            engine::Image& back = strip.Add<engine::Image>();
            back.SetColor(BANNER_BACK);
            // Images take presses unless told otherwise, as the card relies on.
            back.SetTakesPresses(false);
            Label(strip, "Label", "Banner ad", {0.0f, 0.0f}, UI_LABEL_SIZE, UI_DARK_TEXT);

            AdPlaceholder& view = root.Add<AdPlaceholder>();
            view.card = card;
            view.titleText = title;
            view.secondsText = seconds;
            view.closeButton = close;
            view.bannerStrip = strip;
            return view;
          }};
}
