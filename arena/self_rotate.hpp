#pragma once

#include "engine/core/component.hpp"

#include <glm/glm.hpp>

/// Spins its object about its own axes (arena scenery).
class SelfRotate : public engine::Component {
 public:
  SelfRotate() = default;
  explicit SelfRotate(const glm::vec3& velocity) : velocity(velocity) {}
  /// Degrees per second of game time about the object's own x, y and z.
  glm::vec3 velocity{0.0f, 30.0f, 0.0f};

 protected:
  void Frame() override;
};
