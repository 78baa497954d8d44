#pragma once

#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// Put on a label that shows a cube's value (the leaderboard's scores, the indicators'
/// numbers): with the large-numbers switch on (`AccessibilitySettings`) the label prints
/// at `largeSize`, otherwise at `normalSize`, both in canvas units, and a label on a
/// rectangle of its own may widen it by `extraWidth` (a pill behind it grows with it) and move
/// it by `shiftX` (a right-aligned value keeps its right edge). The template
/// that makes the label chooses sizes that still fit the longest value ("8192"). Applied
/// whenever the label's object becomes active, and by `Apply` when the switch changes
/// while it is on screen. Main thread.
class LargePrint final : public engine::Component {
 public:
  float normalSize = 40.0f;
  float largeSize = 56.0f;
  float extraWidth = 0.0f;
  float shiftX = 0.0f;

  /// Marks `label` for large print at `large` (its present size is the normal one).
  static LargePrint& On(engine::Text& label, float large, float extraWidth = 0.0f, float shiftX = 0.0f);
  /// Marks a panel of such labels (no label of its own) to widen by `extraWidth` and move by
  /// `shiftX` with large print, so that the labels it holds keep their room beside the larger values.
  static LargePrint& Widen(engine::SceneObject& panel, float extraWidth, float shiftX = 0.0f);
  /// Sets the label's size for the switch as stored now.
  void Apply();
  /// Sets every large-print label of the scene, shown or not, for the switch as stored now.
  static void ApplyAll(engine::Scene& scene);

 protected:
  void Enabled() override { Apply(); }

 private:
  glm::vec2 baseSizeOffset{0.0f};
  glm::vec2 basePosition{0.0f};
  bool baseKnown = false;
};
