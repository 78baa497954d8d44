#pragma once

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A small picture painted at start-up from shapes given as signed distances (negative
/// inside, in the picture's units: 0..1 across, y up), each anti-aliased and laid over
/// what is there. Used for the game's procedural art: head faces, item icons, floors.
class ArtCanvas {
 public:
  using Distance = std::function<float(glm::vec2)>;

  ArtCanvas(int width, int height, const engine::Color& background = engine::CLEAR);
  /// Fills the shape with `fill`; with `outline` > 0 (picture units) a ring of
  /// `outlineColor` that wide is laid first around it.
  void Paint(const Distance& shape, const engine::Color& fill, float outline = 0.0f,
             const engine::Color& outlineColor = engine::Color(0.1f, 0.1f, 0.14f, 1.0f));
  /// Every pixel through `shader` (u, v in 0..1), over what is there.
  void Shade(const std::function<engine::Color(glm::vec2)>& shader);
  /// A texture of the picture (rows bottom first), named `name`.
  std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

 private:
  void Over(int x, int y, engine::Color color, float coverage);

  int width;
  int height;
  std::vector<engine::Color> pixels;
};

// Signed distances for `ArtCanvas::Paint`, in picture units.
namespace art {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
/// A rectangle of half-size `half` with corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius = 0.0f);
/// A stroke from a to b, `radius` thick on each side, with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
/// A closed polygon (any winding, simple).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
}  // namespace art
