/*
 * Keeps a train's trail as evenly spaced points: Follow turns head movement into points, and
 * PointBehind turns a distance back into a place between two of them. Seed must run first, since
 * reading needs a newest point.
 */
#include "match/train_path.hpp"

#include <cmath>

void TrainPath::Seed(glm::vec2 head, glm::vec2 forward) {
  const float length = glm::length(forward);
  const glm::vec2 back = length > 1e-5f ? -forward / length * UNIT : glm::vec2(0.0f, -UNIT);
  hIdx = -1;
  for (int i = LENGTH - 1; i >= 0; --i) Add(head + back * static_cast<float>(i));
}

void TrainPath::Add(glm::vec2 p) {
  hIdx = hIdx + 1 >= LENGTH ? 0 : hIdx + 1;
  points[static_cast<std::size_t>(hIdx)] = p;
}

float TrainPath::Follow(glm::vec2 h) {
  const glm::vec2 f = First();
  const glm::vec2 v = h - f;
  const float dist = glm::length(v);
  const float n = dist / UNIT;
  const glm::vec2 u = dist > 1e-5f ? v / dist : glm::vec2(0.0f);
  const int whole = static_cast<int>(std::floor(n));
  // A move of 0.12 adds two points and returns 0.02. That rest is not lost, because the next call
  // measures from the last point added.
  if (dist >= UNIT)
    for (int i = 1; i <= whole; ++i) Add(f + static_cast<float>(i) * UNIT * u);
  return dist - static_cast<float>(whole) * UNIT;
}

glm::vec2 TrainPath::PointBehind(float s, bool& overflow) const {
  if (s < 0.0f) s = 0.0f;
  const int k = static_cast<int>(std::floor(s / UNIT));
  if (k + 1 >= LENGTH) {
    overflow = true;
    return Get(LENGTH - 1);
  }
  const glm::vec2 a = Get(k);
  const glm::vec2 b = Get(k + 1);
  const float along = s - UNIT * static_cast<float>(k);
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  if (len <= 0.0f) return b;
  if (along >= len) return b;
  return a + d * (along / len);
}
