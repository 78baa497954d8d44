#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

/// Where a marker that points at something in the world stands on the screen: over the
/// thing while it is in view, or on the screen border toward it while it is not.
struct MarkerPlacement {
  /// The projection had no depth (the point lies in the camera's plane): keep the marker as it was.
  bool keep = false;
  /// In front of the camera and inside the screen.
  bool onScreen = false;
  /// Screen pixels (origin bottom-left), clamped to the marker's margins.
  glm::vec2 position{0.0f};
  /// The arrow's turn in degrees, counter-clockwise from screen-up: 180 over the thing,
  /// toward it on the border.
  float arrowDegrees = 180.0f;
};

/// The margins a marker keeps from the screen's edges, in pixels of the 1080 × 1920
/// reference screen.
struct MarkerMargins {
  float side = 70.0f;
  float bottom = 250.0f;
  float top = 70.0f;

  /// The same margins on a screen of `screenSize` pixels, scaled as the interface canvas
  /// scales, so that a smaller window keeps the marker as far from the player's train.
  MarkerMargins ScaledTo(glm::vec2 screenSize) const;
};

/// Places a marker for the projected point `p` (x, y in pixels, z the depth, negative
/// behind the camera) on a screen of `screenSize` pixels. A point behind the camera
/// projects mirrored through the centre, so its direction is turned round.
MarkerPlacement PlaceMarker(glm::vec3 p, glm::vec2 screenSize, const MarkerMargins& margins);

/// The game camera of the match (the main camera without a camera manager); nullptr when none.
engine::Camera* GameCamera();
