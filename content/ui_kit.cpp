/*
 * Caches the interface's shared pictures and assembles rectangles, labels and buttons from them.
 * The kit paints a picture on first request and hands out the same texture afterwards; the free
 * functions attach components to scene objects and return references for further set-up. AddButton
 * combines both halves: a box from the kit, with a stretched label as its child.
 */
#include "content/ui_kit.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

#include <algorithm>
#include <cmath>

std::shared_ptr<engine::Texture> UiKit::Box(glm::vec2 size, const engine::Color& color) {
  // Half the canvas size, rounded, at least 4 pixels a side. These pixels and the colour's hex
  // text form the key, so sizes that round alike share a picture.
  const glm::ivec2 pixels(std::max(4, static_cast<int>(std::lround(size.x * 0.5f))),
                          std::max(4, static_cast<int>(std::lround(size.y * 0.5f))));
  const std::string hex = engine::ColorToHex(color);
  // A reference to the map's slot, empty for a new key; assigning to it below is what stores the
  // picture.
  auto& texture = boxes[Key{pixels.x, pixels.y, hex}];
  if (!texture) {
    // Corner and edge shrink with small boxes: 120x120 units become 60x60 pixels with radius 20
    // and a 6 pixel edge.
    const int radius = std::min(24, std::min(pixels.x, pixels.y) / 3);
    const int edge = std::max(2, std::min(8, pixels.y / 10));
    texture = MakeRoundedPanelTexture("UI_Box_" + hex + "_" + std::to_string(pixels.x) + "x" + std::to_string(pixels.y),
                                      pixels, radius, color, Darker(color), edge);
  }
  return texture;
}

const std::shared_ptr<engine::Texture>& UiKit::Coin() {
  // Made on first use. The returned reference is to the kit's own member, so it must not outlive
  // the kit.
  if (!coin) coin = MakeCoinTexture(96);
  return coin;
}

std::shared_ptr<engine::Texture> UiKit::Disc(const engine::Color& color) {
  const std::string hex = engine::ColorToHex(color);
  auto& texture = discs[hex];
  if (!texture) texture = MakeRoundedPanelTexture("UI_Disc_" + hex, {64, 64}, 32, color, Darker(color), 6);
  return texture;
}

const std::shared_ptr<engine::Texture>& UiKit::VideoSprite() {
  if (!video) video = MakeRoundedPanelTexture("UI_Video", {64, 64}, 14, UI_BUTTON_RED, Darker(UI_BUTTON_RED), 3);
  return video;
}

const std::shared_ptr<engine::Texture>& UiKit::TicketSprite() {
  const engine::Color stub{0.96f, 0.55f, 0.16f, 1.0f};
  if (!ticket) ticket = MakeRoundedPanelTexture("UI_Ticket", {72, 48}, 8, stub, Darker(stub), 3);
  return ticket;
}

engine::UiRect& AddRect(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size) {
  engine::UiRect& rect = engine::UiRect::On(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSize(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::SceneObject& Child(engine::SceneObject& parent, std::string name) {
  return parent.GetScene().CreateObject(std::move(name), &parent);
}

engine::UiRect& Stretch(engine::SceneObject& object) {
  engine::UiRect& rect = engine::UiRect::On(object);
  // Anchors on the parent's opposite corners with no size offset make the rectangle follow the
  // parent when it resizes.
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeOffset({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

engine::Text& AddLabel(engine::SceneObject& object, std::string text, float size, const engine::Color& color,
                       bool bold) {
  engine::Text& label = object.Add<engine::Text>(std::move(text));
  label.SetFont(bold ? UI_BOLD_FONT : UI_BODY_FONT);
  label.SetFontSize(size);
  label.SetColor(color);
  return label;
}

engine::Button& AddButton(UiKit& kit, engine::SceneObject& parent, std::string name, std::string label,
                          glm::vec2 position, glm::vec2 size, const engine::Color& color) {
  // Small buttons grow to the touch minimum: 300x90 becomes 300x120, and the picture is made for
  // the grown size.
  const glm::vec2 pressable = glm::max(size, glm::vec2(UI_MIN_TOUCH));
  engine::SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  AddRect(object, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, pressable);
  // The box is painted white and tinted by the image, so buttons of one size share a texture
  // whatever their colour. The grey bottom edge becomes a darker shade of the tint.
  object.Add<engine::Image>(kit.Box(pressable, engine::WHITE)).SetColor(color);
  engine::Button& button = object.Add<engine::Button>();
  engine::SceneObject& text = parent.GetScene().CreateObject("Label", &object);
  Stretch(text);
  AddLabel(text, std::move(label), UI_BUTTON_SIZE, engine::WHITE);
  return button;
}
