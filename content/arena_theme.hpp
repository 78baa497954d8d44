#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <memory>
#include <vector>

/// Gives the game camera the arena's surroundings colour, and repaints the arena in the
/// event's colours when it opens for an Event match, so that an event reads apart from a
/// Hunting match on the same ground. Once, when the arena starts.
class ArenaTheme final : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> floor;
  engine::Ref<engine::MeshRenderer> surroundings;
  engine::Ref<engine::Camera> camera;  ///< the arena's own game camera
  std::vector<engine::Ref<engine::MeshRenderer>> walls;
  std::vector<engine::Ref<engine::MeshRenderer>> caps;
  std::vector<engine::Ref<engine::MeshRenderer>> obstacles;
  std::shared_ptr<engine::Material> eventFloor, eventWall, eventCap, eventObstacle, eventSurroundings;
  engine::Color backdrop{1.0f};
  engine::Color eventBackdrop{1.0f};

  void Started() override;
};
