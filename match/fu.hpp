#pragma once

#include "engine/core/transform.hpp"
#include "framework/enum_values.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

/// Geometry on the match's ground plane (x–z; y is up) and a small list helper.
class Fu {
 public:
  /// (x, z) of a point.
  static glm::vec2 GetXZ(const glm::vec3& p) { return {p.x, p.z}; }
  /// (x, z) of a transform's world position.
  static glm::vec2 GetXZ(const engine::Transform& t) { return GetXZ(t.Position()); }
  /// The point (q.x, 0, q.y).
  static glm::vec3 FromXZ(glm::vec2 q) { return {q.x, 0.0f, q.y}; }
  /// Moves t1 to t2's world x and z, keeping t1's own height.
  static void SetXZ(engine::Transform& t1, const engine::Transform& t2);
  static float Pow2(float x) { return x * x; }
  /// Squared distance on the plane (heights ignored).
  static float XZSqr(const glm::vec3& a, const glm::vec3& b) { return Pow2(a.x - b.x) + Pow2(a.z - b.z); }
  static float XZSqr(const engine::Transform& a, const engine::Transform& b) { return XZSqr(a.Position(), b.Position()); }
  /// Distance on the plane (heights ignored).
  static float XZDistance(const glm::vec3& a, const glm::vec3& b);
  static float XZDistance(const engine::Transform& a, const engine::Transform& b) {
    return XZDistance(a.Position(), b.Position());
  }

  /// One int per value of TEnum: `array` itself when its length matches, a copy cut or
  /// zero-padded to the length (leading entries kept) when not, all zeros when absent.
  template <Quilnar::ListedEnum TEnum>
  static std::vector<std::int32_t> InitEnumArray(std::optional<std::vector<std::int32_t>> array) {
    const std::size_t count = Quilnar::EnumValues<TEnum>::values.size();
    if (!array) return std::vector<std::int32_t>(count, 0);
    if (array->size() != count) array->resize(count, 0);
    return std::move(*array);
  }
};
