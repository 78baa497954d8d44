#pragma once

#include "content/skin_catalog.hpp"
#include "engine/core/object_template.hpp"

#include <functional>
#include <memory>
#include <vector>

class FreeCube;
class HeadCube;
class BodyCube;
class ValueMaterials;

/// Where the cube resource table gets its cube templates: the cube content builds
/// them (meshes, colliders, the skin's look) and hands them over through these calls.
/// A call left empty leaves its templates empty (not `Valid()`), which suits tables
/// that only need the skins' data (menus, tests).
struct CubeTemplateSource {
  /// The plain loose-cube template of each level, index = level.
  std::function<std::vector<engine::Template<FreeCube>>()> MakeFreeCubes;
  /// The body template of skins without a body of their own.
  std::function<engine::Template<BodyCube>()> MakeDefaultBody;
  /// The head template of a skin.
  std::function<engine::Template<HeadCube>(const SkinLook&)> MakeHead;
  /// The body template of a skin that has one of its own (`SkinLook::ownBody`); called
  /// only for those.
  std::function<engine::Template<BodyCube>(const SkinLook&)> MakeBody;
  /// The materials that show the cubes' values, to repaint them all for another look
  /// (`ValueMaterials::Paint`); empty when the templates keep none.
  std::shared_ptr<ValueMaterials> valueMaterials;
};
