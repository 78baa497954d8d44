#pragma once

// Internal to engine/physics: how the match's ground plane maps onto the 2-D
// world underneath. World x stays x, world z becomes the plane's second axis,
// heights are dropped. A yaw turns +z toward +x, which is clockwise seen from
// above, while the plane's angles turn counter-clockwise: hence the sign flip.

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace engine {

class Collider;
class RigidBody;

namespace plane {

inline b2Vec2 From3d(const glm::vec3& p) { return {p.x, p.z}; }
inline glm::vec3 To3d(const b2Vec2& p, float y) { return {p.x, y, p.y}; }
/// Plane angle in radians of a yaw in degrees.
inline float AngleOfYaw(float yawDegrees) { return -glm::radians(yawDegrees); }
/// Yaw in degrees of a rotation (0 = +z, 90 = +x), as `Transform::Yaw` measures it.
inline float YawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(f.x, f.z));
}

inline Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}
inline std::uintptr_t Tag(Collider* collider) { return reinterpret_cast<std::uintptr_t>(collider); }

}  // namespace plane
}  // namespace engine
