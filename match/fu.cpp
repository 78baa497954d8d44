/*
 * Copies only x and z between transforms and measures distance as the root of `XZSqr`, so heights
 * never count.
 */
#include "match/fu.hpp"

#include <cmath>

void Fu::SetXZ(engine::Transform& t1, const engine::Transform& t2) {
  const glm::vec3 target = t2.Position();
  glm::vec3 position = t1.Position();
  position.x = target.x;
  position.z = target.z;
  t1.SetPosition(position);
}

float Fu::XZDistance(const glm::vec3& a, const glm::vec3& b) { return std::sqrt(XZSqr(a, b)); }
