/*
 * Adds each physics step's turn to an angle and recomputes position and yaw from it, starting at
 * the centre's +z side, with interpolation turned on before the first placement.
 */
#include "content/demo/demo_orbit.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"

#include <cmath>

namespace content {

void DemoOrbit::Created() {
  GetTransform().SetInterpolated(true);
  Place();
}

void DemoOrbit::PhysicsStep() {
  angle += speed * GetEngine().GetClock().StepSeconds();
  Place();
}

void DemoOrbit::Place() {
  const float a = glm::radians(angle);
  engine::Transform& t = GetTransform();
  t.SetLocalPosition(centre + glm::vec3(std::sin(a) * radius, 0.0f, std::cos(a) * radius));
  t.SetYaw(angle + 90.0f);  // faces along its path
}

}  // namespace content
