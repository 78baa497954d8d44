#pragma once

#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace engine {

/// The root of an interface drawn over the screen. Its children are laid out in canvas
/// units: a canvas is `ReferenceResolution` units across at the reference screen size
/// and scales with the real screen by `ScaleFactor`, blending between fitting the width
/// (match factor 0) and fitting the height (match factor 1).
///
/// The canvas places its own object over the screen, so that world positions of
/// everything under it are screen pixels (origin bottom-left, y up): an element's
/// `Transform::Position()` is where it shows on the screen, and a screen point can be
/// given to `Transform::SetPosition` directly. A canvas should sit at the scene root.
class Canvas final : public Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1080.0f;
  static constexpr float REFERENCE_HEIGHT = 1920.0f;

  /// The scale for a screen: width ratio and height ratio blended by `match`
  /// geometrically (so halfway between ×1 and ×4 is ×2).
  static float ScaleFactorFor(glm::vec2 screenSize, glm::vec2 reference, float match);

  glm::vec2 ReferenceResolution() const { return reference; }
  /// Throws std::invalid_argument when a side is below 1.
  void SetReferenceResolution(glm::vec2 size);
  /// 0 fits the width, 1 the height; kept within [0, 1].
  float MatchFactor() const { return match; }
  void SetMatchFactor(float value);
  /// Canvases with a higher order are drawn over, and hit before, the others.
  int DrawOrder() const { return drawOrder; }
  void SetDrawOrder(int order) { drawOrder = order; }

  /// Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  /// The canvas's size in canvas units (the screen's size over the scale factor).
  glm::vec2 Size() const;
  /// Screen pixels to canvas units, both measured from the bottom-left corner.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / ScaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * ScaleFactor(); }

  /// Places the canvas object over the screen for its current size. The interface
  /// does this itself every frame and before every query.
  void Refresh();

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;

 private:
  glm::vec2 reference{REFERENCE_WIDTH, REFERENCE_HEIGHT};
  float match = 0.0f;
  int drawOrder = 0;
};

}  // namespace engine
