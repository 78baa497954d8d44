#pragma once

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>
#include <vector>

/// The figure a cube's value carries in the colour-blind-safe look, so that a value never
/// differs from its neighbours by colour alone. Values take them in turn (`ValuePatternOf`).
enum class ValuePattern { Stripes, Dots, Checks, Rings, Diagonals, Cross };
inline constexpr int VALUE_PATTERN_COUNT = 6;

/// The pattern of a cube of `level`: the patterns in turn, from level 0 on and past any
/// table, so two neighbouring levels never share one. Negative levels count as 0.
ValuePattern ValuePatternOf(int level);
/// The colour of a cube of `level` in the colour-blind-safe look: seven hues that stay
/// apart under the common colour-vision deficiencies, light and dark in turn, taken round
/// again past the seventh (with six patterns, a hue and a pattern repeat together only
/// every 42 levels).
engine::Color SafeValueColor(int level);
/// The pattern as a square picture, white ground and grey figure, to be tinted by a
/// value's colour. Painted on each call.
std::shared_ptr<engine::Texture> PaintValuePattern(ValuePattern pattern);

/// Every material that shows a cube's value by its colour (loose cubes, body tints), kept so
/// that a change of look repaints all of them in place: cubes already on the field change
/// with them, and nothing walks the cubes. Made by the cube templates, which share one set;
/// holds the materials weakly. Main thread.
class ValueMaterials {
 public:
  /// A material of `level`'s value in `colour` over `picture` (none: plain) in the ordinary
  /// look; in the colour-blind-safe look the value's safe colour over its pattern.
  std::shared_ptr<engine::Material> Make(const std::string& name, int level, const engine::Color& colour,
                                         std::shared_ptr<engine::Texture> picture = nullptr);
  /// Paints every material in the colour-blind-safe look (true) or the ordinary one.
  void Paint(bool colourBlind);
  bool ColourBlind() const { return colourBlind; }

 private:
  struct Entry {
    std::weak_ptr<engine::Material> material;
    int level = 0;
    engine::Color colour;
    std::shared_ptr<engine::Texture> picture;
  };
  void PaintOne(engine::Material& material, const Entry& entry);

  std::vector<Entry> entries;
  // Painted on the first colour-blind-safe paint, one per pattern.
  std::vector<std::shared_ptr<engine::Texture>> patterns;
  bool colourBlind = false;
};
