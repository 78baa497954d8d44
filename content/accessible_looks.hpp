#pragma once

#include "engine/core/component.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <vector>

class CubeResource;
class ValueMaterials;

/// Keeps the game's looks as the accessibility switches ask (`AccessibilitySettings`):
/// the cubes' value colours (the colour-blind-safe palette and patterns, or the ordinary
/// ones), the cubes' number pictures (large print or ordinary) and the labels that show cube
/// values. It applies the stored switches when it starts, before the first frame is drawn,
/// and again on `Refresh`, which the settings menu calls after a switch changes: the cubes
/// already out repaint with their shared materials, nothing walks them. Reduced motion
/// needs nothing here; the animations read it as they start. One per scene, on its own
/// object, built with the scene. Main thread.
class AccessibleLooks final : public engine::Component {
 public:
  /// The value materials of the cube templates; may be empty (nothing to repaint).
  std::shared_ptr<ValueMaterials> valueMaterials;
  /// The table whose number pictures are swapped; may be empty. Held weakly: the match
  /// controller owns it.
  std::weak_ptr<CubeResource> cubeResource;

  /// Reads the switches and applies them to everything on screen and to what comes later.
  void Refresh();
  /// `Refresh` of the scene's looks, when the scene has them.
  static void RefreshScene(engine::Scene& scene);

 protected:
  void Started() override { Refresh(); }

 private:
  std::vector<std::shared_ptr<engine::Texture>> ordinaryNumbers;
  std::vector<std::shared_ptr<engine::Texture>> largeNumbers;
  bool largeShown = false;
};
