#pragma once

#include "content/cube_template_source.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/color.hpp"
#include "match/body_cube.hpp"
#include "match/cube.hpp"
#include "match/head_cube.hpp"

#include <vector>

/// The colours a skin's cubes are drawn in.
struct CubePalette {
  engine::Color primary{1.0f};
  engine::Color secondary{1.0f};
  engine::Color accent{1.0f};
};

/// The cube templates of the game. Every cube is one object: its kind's component, a
/// dynamic `RigidBody` (fixed rotation, no gravity, never asleep: the engine's movers) and
/// a `BoxCollider` `Cube::CUBE_SIZE` across, so at scale 1 a cube is 0.44 units wide and
/// two neighbours spaced by their ranges just touch. Children: "Mesh" (the block, scaled
/// to the same width) and "Number" (the value face on top, its material set by level).
/// A head also carries the face `Animator` ("Run" looping, "Eat" back to "Run", "Die").
class CubeTemplates {
 public:
  /// Loose-cube levels the table provides (levels past the last use the last template).
  static constexpr int FREE_CUBE_LEVELS = 20;

  /// The plain loose cube of `level`, tinted along a rainbow by level.
  static engine::Template<FreeCube> FreeCubeTemplate(int level);
  /// Every loose-cube template, index = level.
  static std::vector<engine::Template<FreeCube>> FreeCubeTemplates();
  /// A skin's head.
  static engine::Template<HeadCube> HeadTemplate(int skinId, const CubePalette& palette);
  /// A skin's body, tinted by level from its palette.
  static engine::Template<BodyCube> BodyTemplate(int skinId, const CubePalette& palette);
  /// The body of skins that bring none of their own.
  static engine::Template<BodyCube> DefaultBodyTemplate();
  /// The palette of an authored skin.
  static CubePalette PaletteOf(const SkinLook& look) { return {look.primary, look.secondary, look.accent}; }
  /// These templates as the cube resource table takes them (`FillCubeResource`).
  static CubeTemplateSource Source();
};
