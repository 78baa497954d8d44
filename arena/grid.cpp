#include "arena/grid.hpp"

#include <cmath>

namespace {

// Exact halves go to the even neighbour, whatever the floating-point rounding mode is.
int RoundHalfEven(float value) {
  const double v = value;
  const double below = std::floor(v);
  const double rest = v - below;
  double rounded = below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  return static_cast<int>(rounded);
}

}  // namespace

glm::vec3 Grid::GridToRealPos(glm::ivec2 gridPos) {
  return {static_cast<float>(gridPos.x), 0.0f, static_cast<float>(gridPos.y)};
}

glm::ivec2 Grid::RealToGridPos(const glm::vec3& realPos) {
  return {RoundHalfEven(realPos.x), RoundHalfEven(realPos.z)};
}
