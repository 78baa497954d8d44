#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

/// The recorded path of a train's head: points on the x–z plane `UNIT` apart, in a ring
/// whose room is set once, so that each body cube's place is found by index arithmetic.
/// Allocates only when built; recording and reading never do.
class TrainPath {
 public:
  static constexpr float UNIT = 0.05f;
  /// Room for 200 units of body.
  static constexpr int LENGTH = 4000;

  TrainPath() : points(LENGTH, glm::vec2(0.0f)) {}

  /// Fills the whole ring on a straight line behind `head` (against `forward`, an x–z
  /// direction), the newest point at the head itself, so a new train's body lies behind it.
  void Seed(glm::vec2 head, glm::vec2 forward);
  /// Appends a point as the newest one (the oldest is overwritten).
  void Add(glm::vec2 p);
  /// The newest point.
  glm::vec2 First() const { return points[static_cast<std::size_t>(hIdx)]; }
  /// The point k steps older than the newest (0 ≤ k < LENGTH).
  glm::vec2 Get(int k) const {
    int idx = hIdx - k;
    if (idx < 0) idx += LENGTH;
    return points[static_cast<std::size_t>(idx)];
  }
  /// Index of the newest point; -1 before the first.
  int NewestIndex() const { return hIdx; }

  /// Records the head at `h`: adds the points that lie on the way from the newest point
  /// to `h`, and returns the distance from the (new) newest point to `h`.
  float Follow(glm::vec2 h);
  /// The point `s` units behind the newest point along the path; past the ring's room,
  /// the oldest point (and `overflow` is set).
  glm::vec2 PointBehind(float s, bool& overflow) const;

 private:
  std::vector<glm::vec2> points;
  int hIdx = -1;
};
