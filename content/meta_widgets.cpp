/*
 * Builds the centred child rectangles, labels and boxes that make up a screen. Labels and boxes
 * first get their object and rectangle from PlacedChild and then add their own visual part, so one
 * anchoring rule holds for them all.
 */
#include "content/meta_widgets.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace {
constexpr glm::vec2 CENTRE{0.5f, 0.5f};
}

engine::SceneObject& PlacedChild(engine::SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  engine::SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  // Both anchors and the pivot are the centre, so the position is an offset from the parent's
  // middle and the size stays absolute when the parent is resized.
  AddRect(object, CENTRE, CENTRE, CENTRE, position, size);
  return object;
}

engine::Text& PlacedLabel(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 position,
                          glm::vec2 size, float fontSize, const engine::Color& color, bool bold) {
  engine::SceneObject& object = PlacedChild(parent, std::move(name), position, size);
  engine::Text& label = AddLabel(object, std::move(text), fontSize, color, bold);
  label.SetAlignment(engine::TextAlignment::Center);
  return label;
}

engine::Image& PlacedBox(UiKit& kit, engine::SceneObject& parent, std::string name, glm::vec2 position,
                         glm::vec2 size, const engine::Color& color) {
  engine::SceneObject& object = PlacedChild(parent, std::move(name), position, size);
  engine::Image& image = object.Add<engine::Image>(kit.Box(size, engine::WHITE));
  image.SetColor(color);
  image.SetTakesPresses(false);
  return image;
}
