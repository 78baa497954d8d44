#pragma once

#include "engine/core/component.hpp"
#include "engine/render/rect.hpp"

#include <glm/glm.hpp>

namespace engine {

/// Fits its object's rectangle to the screen's safe area, so that what is inside stays
/// clear of a notch and rounded corners. Meant for a full-screen panel straight under a
/// canvas: it sets the anchors to the safe area's share of the screen and the offsets
/// to zero, again whenever the screen or its safe area changes.
class SafeArea final : public Component {
 public:
  /// Fits the rectangle now (the interface also does it every frame when needed).
  void Apply();

 protected:
  void Enabled() override { Apply(); }

 private:
  Rect appliedArea{-1.0f, -1.0f, -1.0f, -1.0f};
  glm::vec2 appliedScreen{-1.0f};
};

}  // namespace engine
