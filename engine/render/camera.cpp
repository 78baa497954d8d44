/*
 * Keeps a per-engine list of the cameras that are on and converts points between world, screen and
 * clip space. Enabled and Disabled maintain the list that Main searches. The point conversions and
 * the projection matrix share TanHalfFov and Aspect, so picking and drawing agree on the same
 * view.
 */
#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/screen.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The cameras that are on, in the order they came on, so that finding the main camera
// never walks the scene.
class CameraList final : public Subsystem {
 public:
  // New entries go to the back, and Main relies on that order to settle ties.
  std::vector<std::pair<Ref<Camera>, std::uint64_t>> on;
  std::uint64_t nextSequence = 0;
};

}  // namespace

Camera* Camera::Main(Engine& engine) {
  // The list is created by the first camera to come on, so before that there is none to search.
  CameraList* list = engine.FindSubsystem<CameraList>();
  if (!list) return nullptr;
  Camera* best = nullptr;
  for (const auto& [ref, sequence] : list->on) {
    Camera* camera = ref.Get();
    // The strict comparison keeps the earlier of equal orders: with 0, 5, 5 the second entry wins.
    if (camera && camera->IsActive() && (!best || camera->order > best->order)) best = camera;
  }
  return best;
}

void Camera::Enabled() {
  Engine& engine = GetEngine();
  CameraList* list = engine.FindSubsystem<CameraList>();
  if (!list) list = &engine.AddSubsystem<CameraList>();
  std::erase_if(list->on, [](const auto& entry) { return !entry.first; });
  list->on.emplace_back(Ref<Camera>(this), list->nextSequence++);
}

void Camera::Disabled() {
  if (CameraList* list = GetEngine().FindSubsystem<CameraList>())
    std::erase_if(list->on, [this](const auto& entry) { return !entry.first || entry.first.Get() == this; });
}

// The limits keep the tangent of the half angle finite and above 0, since the projections divide
// by it.
void Camera::SetFieldOfView(float degrees) { fieldOfView = std::clamp(degrees, 0.01f, 179.0f); }

float Camera::Aspect() const { return aspect > 0.0f ? aspect : Screen::Of(GetEngine()).Aspect(); }

void Camera::SetViewDistances(float nearClip, float farClip) {
  // Near is settled first because far is measured against it: (10, 5) becomes 10 and about 10.01,
  // so the projection's fa - n stays above 0.
  nearDistance = std::max(nearClip, 1e-4f);
  farDistance = std::max(farClip, nearDistance * 1.001f);
}

float Camera::TanHalfFov() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
  const Transform& t = GetTransform();
  const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const glm::vec2 size = Screen::Of(GetEngine()).Size();
  if (local.z == 0.0f) return {size * 0.5f, 0.0f};
  const float tanHalf = TanHalfFov();
  // At depth z the view's half height is z * tanHalf, so its edges land on -1 and 1. With a 90
  // degree field, a point 5 up at depth 10 gives 0.5, three quarters up the screen.
  const glm::vec2 ndc(local.x / (local.z * tanHalf * Aspect()), local.y / (local.z * tanHalf));
  return {(ndc * 0.5f + 0.5f) * size, local.z};
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& screenAndDepth) const {
  const glm::vec2 size = Screen::Of(GetEngine()).Size();
  const glm::vec2 ndc = glm::vec2(screenAndDepth) / size * 2.0f - 1.0f;
  const float tanHalf = TanHalfFov();
  const glm::vec3 alongView(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f);  // depth 1
  const Transform& t = GetTransform();
  // Scaling a vector of depth 1 makes z a depth along the view, not a distance along the ray.
  return t.Position() + t.Rotation() * (alongView * screenAndDepth.z);
}

Ray Camera::ScreenToWorldRay(const glm::vec2& screen) const {
  const glm::vec3 origin = GetTransform().Position();
  return {origin, glm::normalize(ScreenToWorld({screen, 1.0f}) - origin)};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 rotation = glm::mat4_cast(glm::inverse(t.Rotation()));
  // The translation applies first, moving the camera to the origin before its rotation is undone.
  return rotation * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
  // Camera space looks along +z, so depth is +z and no axis is flipped.
  const float f = 1.0f / TanHalfFov();
  const float n = nearDistance;
  const float fa = farDistance;
  glm::mat4 m(0.0f);
  m[0][0] = f / Aspect();
  m[1][1] = f;
  m[2][2] = (fa + n) / (fa - n);
  // GLM indexes by column, then row, so this copies z into w for the divide. With near 1 and far
  // 3, z maps to 2z - 3, which after the divide gives -1 at near and 1 at far.
  m[2][3] = 1.0f;
  m[3][2] = -2.0f * fa * n / (fa - n);
  return m;
}

}  // namespace engine
