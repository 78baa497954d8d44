#include "engine/tween/path_curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Uniform Catmull-Rom between p1 and p2, with p0 and p3 as the neighbours.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void PathCurve::Build(std::span<const glm::vec3> points, int perSegment, bool closed) {
  samplesPerSegment = std::max(perSegment, 1);
  samples.clear();
  distances.clear();
  waypoints.clear();
  if (points.empty()) return;
  const int count = static_cast<int>(points.size());
  const int segments = count < 2 ? 0 : (closed ? count : count - 1);
  // Neighbour of the point at index i, continuing straight past the ends of an open curve.
  auto at = [&](int i) -> glm::vec3 {
    if (closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
    if (i < 0) return 2.0f * points[0] - points[1];
    if (i >= count)
      return 2.0f * points[static_cast<std::size_t>(count - 1)] - points[static_cast<std::size_t>(count - 2)];
    return points[static_cast<std::size_t>(i)];
  };
  samples.push_back(points[0]);
  distances.push_back(0.0f);
  waypoints.push_back(0.0f);
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samplesPerSegment; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(samplesPerSegment);
      // The last sample of a segment is its end point exactly, so waypoints are hit exactly.
      const glm::vec3 p = k == samplesPerSegment ? at(s + 1) : CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), t);
      distances.push_back(distances.back() + glm::length(p - samples.back()));
      samples.push_back(p);
    }
    if (!closed || s + 1 < segments) waypoints.push_back(distances.back());
  }
}

glm::vec3 PathCurve::PointAtDistance(float distance) const {
  if (samples.empty()) return glm::vec3(0.0f);
  if (distance <= 0.0f) return samples.front();
  if (distance >= Length()) return samples.back();
  const auto it = std::upper_bound(distances.begin(), distances.end(), distance);
  const auto i = static_cast<std::size_t>(it - distances.begin());  // 1 <= i < size
  const float span = distances[i] - distances[i - 1];
  const float f = span > 0.0f ? (distance - distances[i - 1]) / span : 0.0f;
  return glm::mix(samples[i - 1], samples[i], f);
}

float PathCurve::DistanceAtParameter(float u) const {
  if (distances.size() < 2) return 0.0f;
  const float position = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(distances.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(position), distances.size() - 2);
  const float f = position - static_cast<float>(i);
  return distances[i] + (distances[i + 1] - distances[i]) * f;
}

glm::vec3 PathCurve::DirectionAtDistance(float distance) const {
  const float length = Length();
  if (length <= 0.0f) return glm::vec3(0.0f);
  // Looking a little ahead smooths the turn at each sample; at the very end, look back.
  const float ahead = std::min(std::max(length * 0.01f, 1e-4f), length);
  const float from = std::clamp(distance, 0.0f, length - ahead);
  const glm::vec3 d = PointAtDistance(from + ahead) - PointAtDistance(from);
  const float n = glm::length(d);
  return n > 0.0f ? d / n : glm::vec3(0.0f);
}

int PathCurve::WaypointAtDistance(float distance) const {
  const auto it = std::upper_bound(waypoints.begin(), waypoints.end(), distance);
  return static_cast<int>(it - waypoints.begin()) - 1;
}

}  // namespace engine
