#pragma once

#include "content/cube_looks.hpp"
#include "content/cube_template_source.hpp"
#include "content/value_looks.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/color.hpp"
#include "match/body_cube.hpp"
#include "match/cube.hpp"
#include "match/head_cube.hpp"

#include <memory>
#include <vector>

/// The cube templates of the game. Every cube is one object: its kind's component, a
/// dynamic `RigidBody` (fixed rotation, no gravity, never asleep: the engine's movers) and
/// a `BoxCollider` `Cube::CUBE_SIZE` across, so at scale 1 a cube is 0.44 units wide and
/// two neighbours spaced by their ranges just touch. Children: "Mesh" (the rounded block,
/// scaled to the same width, with a soft shadow) and "Number" (the value face on top, its
/// material set by level). A head also carries the face `Animator` ("Run" looping, "Eat"
/// back to "Run", "Die") and the "Eyes" on its top and "Mouth" on its front that show it.
class CubeTemplates {
 public:
  /// Loose-cube levels the table provides (levels past the last use the last template).
  static constexpr int FREE_CUBE_LEVELS = 20;

  /// The plain loose cube of `level`, in its value's colour (a material of `values`).
  static engine::Template<FreeCube> FreeCubeTemplate(int level, ValueMaterials& values);
  /// Every loose-cube template, index = level.
  static std::vector<engine::Template<FreeCube>> FreeCubeTemplates(ValueMaterials& values);
  /// A skin's head: its pattern in its colours, with a face from `faces`.
  static engine::Template<HeadCube> HeadTemplate(const SkinLook& look, std::shared_ptr<const HeadFaceLooks> faces);
  /// A skin's body: its pattern, tinted towards each level's value colour (materials of `values`).
  static engine::Template<BodyCube> BodyTemplate(const SkinLook& look, ValueMaterials& values);
  /// The body of skins that bring none of their own.
  static engine::Template<BodyCube> DefaultBodyTemplate(ValueMaterials& values);
  /// These templates as the cube resource table takes them (`FillCubeResource`), sharing
  /// one set of value materials (`CubeTemplateSource::valueMaterials`).
  static CubeTemplateSource Source();
};
