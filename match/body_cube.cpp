/*
 * Tints a cube by level, wrapping around: level 7 of 5 materials takes index 2.
 */
#include "match/body_cube.hpp"

void BodyCube::SetLevel(int level) {
  Cube::SetLevel(level);
  if (materials.empty()) return;
  if (engine::MeshRenderer* renderer = changeColorRenderer.Get())
    renderer->SetCommonMaterial(materials[static_cast<std::size_t>(Level) % materials.size()]);
}
