#pragma once

#include "engine/core/component.hpp"

#include <glm/glm.hpp>

#include <cstdint>

class b2Body;

namespace engine {

class PhysicsWorld;

/// Makes its object (and the colliders on it and below it) a mover of the physics
/// world: it is carried by its velocity and by `DriveTo`, stopped by static
/// colliders, and never pushed by other bodies (see `PhysicsWorld`). It never turns
/// by itself: its heading is the transform's yaw.
///
/// Moving it: `DriveTo` (the next step carries it there, so walls stop it and
/// it slides along them), a velocity or forces (it flies, slides along walls and
/// slows with its damping), or `Teleport` (there at once, through anything).
/// Setting the transform's position directly, or moving a parent, counts as a
/// teleport at the next step; turning the transform turns the body at the next step.
///
/// Heights are not simulated: the transform keeps its own y (a `DriveTo` or
/// `Teleport` sets it to the target's). While the object is inactive or the
/// component disabled the body is not in the 2-D world at all (a resting pooled
/// object costs the world nothing) and its colliders wait for it; it comes back at
/// the transform's pose, at rest.
class RigidBody final : public Component {
 public:
  RigidBody() = default;
  ~RigidBody() override;

  /// World position (the transform's; the body's own after each step).
  glm::vec3 Position() const;
  /// Heading in degrees (0 = +z, 90 = +x).
  float Yaw() const;
  /// Turns the object and its body now.
  void SetYaw(float degrees);

  /// World units per second on the ground plane (y is always 0).
  glm::vec3 Velocity() const;
  /// Sets the velocity (its y is ignored); a switched-off body ignores it.
  void SetVelocity(const glm::vec3& velocity);
  /// A force in newtons (y ignored) acting during the next step; ignored while switched off.
  void Push(const glm::vec3& force);
  /// Changes the velocity at once by impulse / mass (y ignored); ignored while switched off.
  void Kick(const glm::vec3& impulse);

  /// Kilograms, 1 by default. A mass that is not positive and finite is refused
  /// (logged) and the old one kept.
  float Mass() const { return mass; }
  void SetMass(float kilograms);
  /// Fraction of the velocity lost per second (0 by default). A negative or
  /// non-finite value is refused (logged).
  float LinearDamping() const { return damping; }
  void SetLinearDamping(float perSecond);

  /// Carries the body to `target` during the next world step, as fast as needed,
  /// stopped and deflected by static colliders on the way; the body's own velocity is
  /// left as it was. The last call before a world step counts: called from
  /// `PhysicsStep()` or a physics-clock tween, that is the step under way, so its
  /// contacts already see the body where the step carried it. At most 2 units per step
  /// (100 units per second) are covered; use `Teleport` for jumps. Ignored while the
  /// body is switched off.
  void DriveTo(const glm::vec3& target);
  /// Puts the object and its body at `position` now, through anything in the way;
  /// cancels a pending `DriveTo`, keeps the velocity.
  void Teleport(const glm::vec3& position);

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  bool IsLive() const { return live; }
  b2Body* NativeBody() const { return body; }
  /// Colliders on its object and below belong to it (it may be switched off meanwhile).
  bool CarriesColliders() const { return world != nullptr && !released; }
  /// Makes the 2-D body, at the transform's pose, at rest.
  void MakeNative();
  /// Takes the 2-D body out of the world; the colliders on it wait for it, unbuilt.
  void DropNative();
  /// Builds the colliders below that belong to it and are waiting or built elsewhere.
  void AdoptColliders(SceneObject& object);
  /// Teleports or turns the body when its transform was changed from outside.
  void SyncFromTransform(bool force = false);
  void BeforeStep(float seconds);
  void AfterStep();
  /// Fixture changes reset the 2-D world's mass; put ours back.
  void RefreshMass();
  void Release();

  PhysicsWorld* world = nullptr;
  b2Body* body = nullptr;
  glm::vec3 syncedPosition{0.0f};  // the transform's position when last in step with the body
  float syncedYaw = 0.0f;
  glm::vec3 moveTarget{0.0f};
  glm::vec2 ownVelocity{0.0f};     // kept across a DriveTo step
  glm::vec2 pendingForce{0.0f};
  float mass = 1.0f;
  float damping = 0.0f;
  bool moveRequested = false;
  bool movingThisStep = false;
  bool live = false;
  bool reshaped = false;  // waits in the world's list to measure its shapes again
  bool released = false;  // going away: colliders look for another owner
  std::uint64_t order = 0;  // creation order: the world walks live bodies in it
};

}  // namespace engine
