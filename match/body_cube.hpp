#pragma once

#include "engine/render/material.hpp"
#include "match/cube.hpp"

#include <memory>
#include <vector>

/// A cube of a train's body; tinted by level from its skin's materials.
class BodyCube final : public Cube {
 public:
  /// Tints by level (`Level` mod their count); set by the template.
  std::vector<std::shared_ptr<engine::Material>> materials;
  engine::Ref<engine::MeshRenderer> changeColorRenderer;

  void SetLevel(int level) override;
};
