#pragma once

#include "content/ui_art.hpp"
#include "engine/render/texture.hpp"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class UiRect;
}  // namespace engine

/// The pictures every screen shares, made once and handed to the templates that use
/// them (templates capture the kit, so copies of a popup reuse its pictures). Pictures
/// of rounded boxes are made per size and colour on first use and kept.
class UiKit {
 public:
  /// A rounded box of `size` canvas units in `color` with its darker bottom edge (made at
  /// half resolution; drawn stretched to its rectangle, its corners stay round).
  std::shared_ptr<engine::Texture> Box(glm::vec2 size, const engine::Color& color);
  /// The gold coin.
  const std::shared_ptr<engine::Texture>& Coin();
  /// A round disc in `color` with its darker bottom edge (skill icons).
  std::shared_ptr<engine::Texture> Disc(const engine::Color& color);
  /// The two pictures of a reward button's cost: a video (red) and a skip ticket (orange).
  const std::shared_ptr<engine::Texture>& VideoSprite();
  const std::shared_ptr<engine::Texture>& TicketSprite();

 private:
  using Key = std::tuple<int, int, std::string>;
  std::map<Key, std::shared_ptr<engine::Texture>> boxes;
  std::shared_ptr<engine::Texture> coin;
  std::map<std::string, std::shared_ptr<engine::Texture>> discs;
  std::shared_ptr<engine::Texture> video;
  std::shared_ptr<engine::Texture> ticket;
};

/// A new object named `name` under `parent`, without a rectangle yet.
engine::SceneObject& Child(engine::SceneObject& parent, std::string name);
/// A child rectangle of `parent`: anchors, pivot, anchored position and size in canvas units.
engine::UiRect& AddRect(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size);
/// Stretches the object's rectangle over its whole parent.
engine::UiRect& Stretch(engine::SceneObject& object);
/// A label in the interface's type: bold (titles, numbers, buttons) or regular (small print).
engine::Text& AddLabel(engine::SceneObject& object, std::string text, float size, const engine::Color& color,
                       bool bold = true);
/// A button of `size` (at least `UI_MIN_TOUCH` each way) with a rounded face in `color`
/// and a centred white label, under `parent`, hanging from its centre at `position`.
engine::Button& AddButton(UiKit& kit, engine::SceneObject& parent, std::string name, std::string label,
                          glm::vec2 position, glm::vec2 size, const engine::Color& color);
