#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class PoseHistory;
class SceneObject;

/// Where an object sits: local position, rotation and scale relative to its
/// parent, and its place among the parent's children (sibling order).
///
/// Axes: y is up, the ground is the x–z plane, forward is +z. A yaw of 0 looks
/// along +z and a yaw of +90 degrees along +x. Euler angles are in degrees and
/// apply roll (z), then pitch (x), then yaw (y).
///
/// World values are worked out from the parent chain on each call, so they are
/// never stale after a parent moves. Owned by its `SceneObject`.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner; }

  // Local values (relative to the parent).
  const glm::vec3& LocalPosition() const { return localPosition; }
  void SetLocalPosition(const glm::vec3& p) { localPosition = p; }
  const glm::quat& LocalRotation() const { return localRotation; }
  void SetLocalRotation(const glm::quat& q) { localRotation = glm::normalize(q); }
  const glm::vec3& LocalScale() const { return localScale; }
  void SetLocalScale(const glm::vec3& s) { localScale = s; }
  glm::vec3 LocalAngles() const;
  void SetLocalAngles(const glm::vec3& degrees);

  // World values.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 Angles() const;
  void SetAngles(const glm::vec3& degrees);
  /// Heading on the ground plane in degrees, in (-180, 180]: 0 = +z, 90 = +x.
  float Yaw() const;
  /// Turns the object to a pure yaw (pitch and roll 0) in world space.
  void SetYaw(float degrees);
  /// Turns the object so that its forward (+z) points at `worldTarget` and its up stays
  /// as near `up` as it can. A target at the object's own position changes nothing.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));
  /// World scale, ignoring the skew that rotated parents with uneven scales make.
  glm::vec3 WorldScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalToWorld() const;
  /// The inverse of `LocalToWorld`; an axis scaled to 0 maps to 0 (never NaN).
  glm::mat4 WorldToLocal() const;
  glm::vec3 PointToWorld(const glm::vec3& local) const;
  glm::vec3 PointToLocal(const glm::vec3& world) const;
  glm::vec3 DirectionToWorld(const glm::vec3& local) const { return Rotation() * local; }

  // Drawing between physics steps. Bodies move 50 times a second and the screen shows
  // 60 frames or more, so a moving object is drawn at a pose between where the last two
  // steps left it (one step behind, but smooth). Rigid bodies are marked by themselves.
  /// Marks the object as one that moves in physics steps (or unmarks it). Cheap to
  /// call again; headless runs keep the history too, so nothing differs between them.
  /// Only objects on in the tree are followed step by step: a switched-off one (a pooled
  /// instance at rest) costs nothing per step, and starts its history afresh, where it
  /// is, when it is switched on again.
  void SetInterpolated(bool on);
  bool IsInterpolated() const { return steps.interpolated; }
  /// World position to draw at, `stepFraction` (0..1, see `Clock::StepFraction`) of the
  /// way from the pose of the step before last to that of the last step. Where the
  /// object is now when it is not marked, or when something moved it since the last
  /// step outside a step (a teleport shows at once). An unmarked object under a marked
  /// one (a number on a cube, a camera on a train's head) is drawn carried by it.
  glm::vec3 DrawnPosition(float stepFraction) const;
  glm::quat DrawnRotation(float stepFraction) const;
  /// The same, at the engine clock's current step fraction.
  glm::vec3 DrawnPosition() const;
  glm::quat DrawnRotation() const;
  /// What takes the object from where it is to where it is drawn (identity when the
  /// two agree); the renderer puts it in front of the object's and its children's
  /// world matrices, so what rides on a moving object moves with it smoothly.
  glm::mat4 DrawCorrection(float stepFraction) const;
  /// The correction of the nearest marked transform, this one or an ancestor (identity when none).
  glm::mat4 DrawCorrectionInTree(float stepFraction) const;

  // Hierarchy. Changing it goes through the owning object (`SceneObject::SetParent`).
  Transform* Parent() const { return parent; }
  std::size_t ChildCount() const { return children.size(); }
  /// The child at `index` in sibling order; nullptr when out of range.
  Transform* Child(std::size_t index) const { return index < children.size() ? children[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return children; }
  std::size_t OrderIndex() const;
  /// Moves this object among its siblings; indexes past the end mean "last".
  void SetOrderIndex(std::size_t index);
  void MoveFirst() { SetOrderIndex(0); }
  void MoveLast();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class PoseHistory;
  static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);
  struct StepPoses {
    glm::vec3 beforePosition{0.0f};
    glm::vec3 lastPosition{0.0f};
    glm::quat beforeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::size_t index = NOT_LISTED;  // place in the scene's pose history, while on in the tree
    bool interpolated = false;
  };
  /// The object went on or off in the tree: joins or leaves the pose history.
  void FollowActive(bool onInTree);
  PoseHistory& History() const;
  bool MovedSinceStep() const;
  void RestartHistory();
  float CurrentStepFraction() const;

  SceneObject* owner;
  StepPoses steps;
  Transform* parent = nullptr;
  std::vector<Transform*> children;  // non-owning: the scene owns every object
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
};

/// Quaternion from Euler angles in degrees (roll z, then pitch x, then yaw y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of `QuatFromEuler`).
glm::vec3 EulerFromQuat(const glm::quat& q);
/// A pure yaw rotation: 0 = +z, 90 = +x.
glm::quat QuatFromYaw(float degrees);
/// The rotation that turns +z to `forward` with its up as near `up` as it can be
/// (identity for a zero `forward`; another up is taken when the two are parallel).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine
