#include "engine/core/transform.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/pose_history.hpp"
#include "engine/core/scene.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// fmod keeps the sign, so -90 stays -90 and becomes 270 by the addition. A tiny negative angle
// plus 360 can round to exactly 360, which the last test turns into 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

glm::quat QuatFromYaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  // Written as a negated test so that a NaN length also ends in the identity.
  if (!(length > 1e-6f)) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));  // columns: where x, y and z go
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

// Pitch comes from asin and so lies within 90 degrees of level; other input returns as an equal
// rotation with different angles. For example, (120, 0, 0) comes back as (60, 180, 180).
glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Matrix of yaw * pitch * roll; pitch is read from the forward vector's height.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element slightly past 1, where asin would give NaN.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw;
  float roll;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: put the whole turn in yaw
    // Yaw and roll turn about the same axis here, so only their combination can be read: pitch 90,
    // yaw 30, roll 10 comes back as 90, 20, 0.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::vec3 Transform::LocalAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }

glm::mat4 Transform::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  // Applied right to left: scale, rotation, translation, then the parent's matrix.
  return parent ? parent->LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
  return parent ? parent->PointToWorld(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition = parent ? parent->PointToLocal(world) : world;
}

glm::quat Transform::Rotation() const {
  return parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  // Takes the parent's turn off first: under a parent at yaw 90, a world yaw of 120 is stored as
  // 30. Normalizing keeps rounding from building up in the stored quaternion.
  localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : glm::normalize(world);
}

glm::vec3 Transform::Angles() const { return EulerFromQuat(Rotation()); }
void Transform::SetAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

float Transform::Yaw() const {
  const glm::vec3 f = Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

void Transform::SetYaw(float degrees) { SetRotation(QuatFromYaw(degrees)); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  const glm::vec3 direction = worldTarget - Position();
  // The test is needed because LookRotation answers a zero direction with the identity, which
  // would reset the rotation.
  if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, up));
}

glm::vec3 Transform::WorldScale() const {
  return parent ? parent->WorldScale() * localScale : localScale;
}

glm::vec3 Transform::PointToWorld(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::PointToLocal(const glm::vec3& world) const {
  // Undone one level at a time rather than through a matrix inverse, so a parent
  // scaled to 0 on some axis (a popup opening from nothing) gives 0 there, not NaN.
  glm::vec3 p = parent ? parent->PointToLocal(world) : world;
  p = glm::inverse(localRotation) * (p - localPosition);
  for (int axis = 0; axis < 3; ++axis) p[axis] = localScale[axis] != 0.0f ? p[axis] / localScale[axis] : 0.0f;
  return p;
}

glm::mat4 Transform::WorldToLocal() const {
  glm::vec3 inverseScale;
  for (int axis = 0; axis < 3; ++axis) inverseScale[axis] = localScale[axis] != 0.0f ? 1.0f / localScale[axis] : 0.0f;
  const glm::mat4 local = glm::scale(glm::mat4(1.0f), inverseScale) * glm::mat4_cast(glm::inverse(localRotation)) *
                          glm::translate(glm::mat4(1.0f), -localPosition);
  // The parent's inverse stands on the right because the outermost level must be undone first.
  return parent ? local * parent->WorldToLocal() : local;
}

std::size_t Transform::OrderIndex() const {
  if (!parent) return 0;
  auto& siblings = parent->children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetOrderIndex(std::size_t index) {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::MoveLast() {
  if (parent) SetOrderIndex(parent->children.size());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine

namespace engine {

Transform::~Transform() {
  if (steps.index != NOT_LISTED) History().Remove(*this);
}

PoseHistory& Transform::History() const { return owner->GetScene().Poses(); }

void Transform::SetInterpolated(bool on) {
  if (on == IsInterpolated()) return;
  steps.interpolated = on;
  if (!on)
    History().Remove(*this);
  else if (owner->IsOnInTree())
    History().Add(*this);
  else
    RestartHistory();
}

void Transform::FollowActive(bool onInTree) {
  if (!IsInterpolated()) return;
  if (onInTree) {
    History().Add(*this);  // starts afresh where it is now
  } else {
    RestartHistory();  // drawn where it stands until it is back
    History().Remove(*this);
  }
}

bool Transform::MovedSinceStep() const {
  // Recomputing the world pose from unchanged locals gives the same bits, so an exact
  // comparison tells a step's movement from any other.
  return Position() != steps.lastPosition || Rotation() != steps.lastRotation;
}

void Transform::RestartHistory() {
  steps.lastPosition = steps.beforePosition = Position();
  steps.lastRotation = steps.beforeRotation = Rotation();
}

float Transform::CurrentStepFraction() const { return owner->GetScene().GetEngine().GetClock().StepFraction(); }

glm::vec3 Transform::DrawnPosition(float stepFraction) const {
  if (!IsInterpolated()) return glm::vec3(DrawCorrectionInTree(stepFraction) * glm::vec4(Position(), 1.0f));
  if (MovedSinceStep()) return Position();
  return glm::mix(steps.beforePosition, steps.lastPosition, std::clamp(stepFraction, 0.0f, 1.0f));
}

glm::quat Transform::DrawnRotation(float stepFraction) const {
  if (!IsInterpolated()) {
    // The correction only moves and turns, so its upper 3 × 3 is a pure rotation.
    const glm::quat carried = glm::quat_cast(glm::mat3(DrawCorrectionInTree(stepFraction)));
    return glm::normalize(carried * Rotation());
  }
  if (MovedSinceStep()) return Rotation();
  return glm::normalize(glm::slerp(steps.beforeRotation, steps.lastRotation, std::clamp(stepFraction, 0.0f, 1.0f)));
}

glm::mat4 Transform::DrawCorrectionInTree(float stepFraction) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t->IsInterpolated()) return t->DrawCorrection(stepFraction);
  return glm::mat4(1.0f);
}

glm::vec3 Transform::DrawnPosition() const { return DrawnPosition(CurrentStepFraction()); }
glm::quat Transform::DrawnRotation() const { return DrawnRotation(CurrentStepFraction()); }

glm::mat4 Transform::DrawCorrection(float stepFraction) const {
  if (!IsInterpolated() || MovedSinceStep()) return glm::mat4(1.0f);
  const float f = std::clamp(stepFraction, 0.0f, 1.0f);
  const glm::vec3 p = glm::mix(steps.beforePosition, steps.lastPosition, f);
  const glm::quat q = glm::normalize(glm::slerp(steps.beforeRotation, steps.lastRotation, f));
  // drawn pose × inverse(pose now); the pose now is the last step's here.
  const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q);
  const glm::mat4 nowInverse =
      glm::mat4_cast(glm::conjugate(steps.lastRotation)) * glm::translate(glm::mat4(1.0f), -steps.lastPosition);
  return drawn * nowInverse;
}

}  // namespace engine
