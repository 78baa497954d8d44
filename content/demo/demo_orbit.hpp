#pragma once

#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace content {

/// Carries its object round a circle in physics steps, as a body would move, so the
/// renderer's drawing between steps shows.
class DemoOrbit final : public engine::Component {
 public:
  DemoOrbit(glm::vec3 centre, float radius, float degreesPerSecond)
      : centre(centre), radius(radius), speed(degreesPerSecond) {}

 protected:
  void Created() override;
  void PhysicsStep() override;

 private:
  void Place();
  glm::vec3 centre;
  float radius;
  float speed;
  float angle = 0.0f;
};

}  // namespace content
