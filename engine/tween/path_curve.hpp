#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

/// A smooth curve through a list of points (Catmull-Rom), flattened into a polyline
/// of `samplesPerSegment` pieces per pair of points so that positions can be looked
/// up by distance travelled. Looking up by distance gives a constant pace; looking up
/// by the curve's own parameter gives the uneven pace of the raw curve (each segment
/// takes the same time, whatever its length).
///
/// `Build` reuses the storage of earlier builds, so rebuilding a curve of the same
/// size does not allocate.
class PathCurve {
 public:
  /// Builds the curve through `points` (at least 1). An open curve starts at the first
  /// point and ends at the last; a closed one comes back to the first. The two open
  /// ends continue the first and last segments straight. `samplesPerSegment` below 1
  /// counts as 1.
  void Build(std::span<const glm::vec3> points, int samplesPerSegment, bool closed);

  /// Length of the polyline, in the points' units.
  float Length() const { return distances.empty() ? 0.0f : distances.back(); }
  /// Point at `distance` along the curve, clamped to [0, Length()].
  glm::vec3 PointAtDistance(float distance) const;
  /// Distance travelled at the curve's own parameter `u` in [0, 1] (each segment an equal share).
  float DistanceAtParameter(float u) const;
  /// Unit direction of travel at `distance` (looking a little ahead); zero for a curve of no length.
  glm::vec3 DirectionAtDistance(float distance) const;

  /// Number of waypoints: the points given (a closed curve does not count its return).
  int WaypointCount() const { return static_cast<int>(waypoints.size()); }
  /// Distance of waypoint `index` along the curve.
  float WaypointDistance(int index) const { return waypoints[static_cast<std::size_t>(index)]; }
  /// The last waypoint at or before `distance`; -1 when none (never for distance >= 0).
  int WaypointAtDistance(float distance) const;

 private:
  std::vector<glm::vec3> samples;
  std::vector<float> distances;  // distance along the polyline at each sample
  std::vector<float> waypoints;  // distance of each given point
  int samplesPerSegment = 1;
};

}  // namespace engine
