#pragma once

#include "engine/core/component.hpp"
#include "engine/physics/physics_world.hpp"

#include <cstdint>

/// Marks a boundary object of an arena. A wall must sit on the wall layer, which the
/// opponents' probes look for; one on another layer is reported and moved there.
class Wall : public engine::Component {
 public:
  static constexpr int LAYER_MASK_INDEX = engine::PhysicsWorld::WALL_LAYER;
  static constexpr std::uint32_t LAYER_MASK = 1u << LAYER_MASK_INDEX;
  static_assert(LAYER_MASK == 128);

 protected:
  void Created() override;
};
