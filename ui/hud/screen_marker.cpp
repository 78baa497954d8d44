/*
 * Turns a projected point into a marker position and an arrow angle. A visible point is used as it
 * is; any other is replaced by the spot where the ray from the screen centre toward it meets the
 * border. Both results are then clamped to the margins.
 */
#include "ui/hud/screen_marker.hpp"

#include "engine/render/camera.hpp"
#include "match/camera_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

bool NoDepth(float depth) {
  // The relative part is always smaller than a nonzero depth, so in effect only zero and depths
  // near the smallest normal float count as none.
  const float tolerance = std::max(1e-6f * std::abs(depth), 8.0f * std::numeric_limits<float>::min());
  return std::abs(depth) < tolerance;
}

}  // namespace

MarkerMargins MarkerMargins::ScaledTo(glm::vec2 screenSize) const {
  // A 540 × 1920 screen gives min(0.5, 1) = 0.5, so a side margin of 70 becomes 35.
  const float scale = std::min(screenSize.x / 1080.0f, screenSize.y / 1920.0f);
  return {side * scale, bottom * scale, top * scale};
}

MarkerPlacement PlaceMarker(glm::vec3 p, glm::vec2 screenSize, const MarkerMargins& margins) {
  MarkerPlacement out;
  if (NoDepth(p.z)) {
    out.keep = true;
    return out;
  }
  const glm::vec2 half = screenSize * 0.5f;
  glm::vec2 v(p.x - half.x, p.y - half.y);
  const bool behind = p.z < 0.0f;
  if (behind) v = -v;
  if (!behind && p.x >= 0.0f && p.x <= screenSize.x && p.y >= 0.0f && p.y <= screenSize.y) {
    out.onScreen = true;
    out.position = {p.x, p.y};
  } else {
    // The turn from screen-up (0, 1) to v, counter-clockwise.
    out.arrowDegrees = std::atan2(-v.x, v.y) * 180.0f / std::numbers::pi_v<float>;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 0.0f) v /= length;
    // A zero component would divide by zero below.
    const float d = v.x == 0.0f ? 0.01f : v.x;
    const float b = v.y == 0.0f ? 0.01f : v.y;
    const float c = half.x / std::abs(d);
    const float a = half.y / std::abs(b);
    // The nearer border wins: on 1080 × 1920 with direction (0.6, 0.8), min(900, 1200) = 900 leads
    // to (1080, 1680).
    out.position = half + glm::vec2(d, b) * std::min(c, a);
  }
  // The inner maximum keeps the upper bound from falling below the lower one on a tiny screen,
  // which std::clamp does not allow.
  out.position.x = std::clamp(out.position.x, margins.side, std::max(margins.side, screenSize.x - margins.side));
  out.position.y = std::clamp(out.position.y, margins.bottom, std::max(margins.bottom, screenSize.y - margins.top));
  return out;
}

engine::Camera* GameCamera() {
  if (const CameraManager* cameras = CameraManager::I())
    if (engine::Camera* cam = cameras->GameCam()) return cam;
  return engine::Camera::Main();
}
