#pragma once

#include <glm/glm.hpp>

#include <array>

/// The arena's unit grid on the x–z plane. A cell is a pair of 32-bit integers (x, y)
/// whose centre is the world point (x, 0, y): the cell's y is the world's z.
class Grid {
 public:
  /// The four neighbour steps: up, left, down, right.
  static inline const std::array<glm::ivec2, 4> Direction{
      glm::ivec2{0, 1}, glm::ivec2{-1, 0}, glm::ivec2{0, -1}, glm::ivec2{1, 0}};
  /// The eight neighbour steps, counter-clockwise from up.
  static inline const std::array<glm::ivec2, 8> Direction8{
      glm::ivec2{0, 1},  glm::ivec2{-1, 1}, glm::ivec2{-1, 0}, glm::ivec2{-1, -1},
      glm::ivec2{0, -1}, glm::ivec2{1, -1}, glm::ivec2{1, 0},  glm::ivec2{1, 1}};

  /// The world centre (x, 0, y) of a cell.
  static glm::vec3 GridToRealPos(glm::ivec2 gridPos);
  /// The cell under a world point: x and z each rounded to the nearest integer, exact
  /// halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
  static glm::ivec2 RealToGridPos(const glm::vec3& realPos);
};
