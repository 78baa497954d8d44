#pragma once

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"

#include <glm/glm.hpp>

namespace engine {

class UiRect;

/// Something drawn on a canvas in its object's rectangle: a picture or a label. It has
/// a colour (its opacity is the colour's alpha) and may be a raycast target, which
/// means pointers hit it: it takes presses and blocks whatever lies under it.
class Visual : public Component {
 public:
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  float Opacity() const { return color.a; }
  void SetOpacity(float alpha) { color.a = alpha; }

  bool TakesPresses() const { return takesPresses; }
  void SetTakesPresses(bool on) { takesPresses = on; }

  /// The rectangle of its object (added when missing).
  UiRect& GetRectTransform() const;
  /// True when it takes part, is a raycast target and covers the screen point (pixels).
  bool BlocksScreenPoint(glm::vec2 screen) const;

 protected:
  explicit Visual(bool raycastTargetByDefault) : takesPresses(raycastTargetByDefault) {}
  /// Makes sure the object has a rectangle; subclasses that override it call it first.
  void Created() override;

 private:
  Color color = WHITE;
  bool takesPresses;
};

}  // namespace engine
