#pragma once

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/color.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

/// A half-line in world space.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its object's forward (+z), with its up (+y)
/// up on the screen and its right (+x) to the right. It sees the whole screen.
///
/// The camera is on while its object is active and the component enabled
/// (`SetOn` switches the component). Its position and rotation are those of the
/// object's transform; the transform's scale plays no part.
class Camera final : public Component {
 public:
  static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;  ///< degrees, vertical
  static constexpr float DEFAULT_NEAR_DISTANCE = 0.3f;
  static constexpr float DEFAULT_FAR_DISTANCE = 1000.0f;

  /// The camera that is on with the highest `Order` (of equal ones, the one switched
  /// on first); nullptr when no camera is on.
  static Camera* Main(Engine& engine = Engine::Current());

  bool IsActive() const { return TakesPart(); }
  void SetOn(bool on) { SetEnabled(on); }

  /// Vertical field of view in degrees, kept within [0.01, 179].
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees);
  /// Width over height of the view: the screen's aspect unless set explicitly.
  float Aspect() const;
  /// Overrides the aspect; a value of 0 or less goes back to following the screen.
  void SetAspect(float widthOverHeight) { aspect = widthOverHeight; }

  float NearDistance() const { return nearDistance; }
  float FarDistance() const { return farDistance; }
  /// Clip distances along the view; near is kept above 0 and far beyond near.
  void SetViewDistances(float nearClip, float farClip);

  /// Cameras with a higher order draw later, over the others.
  int Order() const { return order; }
  void SetOrder(int value) { order = value; }
  /// Whether the camera also renders a depth texture for effects that read depth.
  bool RendersDepthTexture() const { return depthTexture; }
  void SetRendersDepthTexture(bool on) { depthTexture = on; }
  const Color& BackdropColor() const { return backdropColor; }
  void SetBackdropColor(const Color& color) { backdropColor = color; }
  /// Bit n set: objects on layer n are drawn. All layers by default.
  std::uint32_t VisibleLayers() const { return visibleLayers; }
  void SetVisibleLayers(std::uint32_t mask) { visibleLayers = mask; }

  /// Projects a world point: x and y in screen pixels (origin bottom-left), z the
  /// point's depth along the view in world units, negative behind the camera. A point
  /// behind projects mirrored through the screen centre, as the perspective divide
  /// gives it. A point at depth exactly 0 has no projection: it gives the screen
  /// centre with depth 0.
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
  /// The ray from the camera's position through a screen pixel (origin bottom-left).
  Ray ScreenToWorldRay(const glm::vec2& screen) const;
  /// The world point seen at a screen pixel at a depth along the view (the inverse of
  /// `WorldToScreen` for points in front).
  glm::vec3 ScreenToWorld(const glm::vec3& screenAndDepth) const;

  /// World to camera space: camera at the origin looking along +z, y up.
  glm::mat4 ViewMatrix() const;
  /// Camera space to clip space (x, y, z in [-1, 1] after the divide, z = -1 at near).
  glm::mat4 ProjectionMatrix() const;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  float TanHalfFov() const;

  float fieldOfView = DEFAULT_FIELD_OF_VIEW;
  float aspect = 0.0f;  // 0: follow the screen
  float nearDistance = DEFAULT_NEAR_DISTANCE;
  float farDistance = DEFAULT_FAR_DISTANCE;
  int order = 0;
  bool depthTexture = false;
  Color backdropColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::uint32_t visibleLayers = 0xFFFFFFFFu;
};

}  // namespace engine
