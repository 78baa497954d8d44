#include "engine/physics/rigid_body.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/plane_mapping.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace engine {

RigidBody::~RigidBody() { Release(); }

glm::vec3 RigidBody::Position() const { return GetTransform().Position(); }

float RigidBody::Yaw() const { return GetTransform().Yaw(); }

// While switched off only the transform turns; Enabled later copies the pose to the body.
void RigidBody::SetYaw(float degrees) {
  GetTransform().SetYaw(degrees);
  if (live) SyncFromTransform();
}

glm::vec3 RigidBody::Velocity() const {
  if (!body) return glm::vec3(0.0f);
  return plane::To3d(body->GetLinearVelocity(), 0.0f);
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (body && live) body->SetLinearVelocity(plane::From3d(velocity));
}

void RigidBody::Push(const glm::vec3& force) {
  if (live) pendingForce += glm::vec2(force.x, force.z);
}

void RigidBody::Kick(const glm::vec3& impulse) {
  if (body && live) body->SetLinearVelocity(body->GetLinearVelocity() + (1.0f / mass) * plane::From3d(impulse));
}

void RigidBody::SetMass(float kilograms) {
  // Written as a negated comparison so that NaN is refused too; BeforeStep and AddImpulse divide
  // by this mass.
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    Log::Error("RigidBody of '" + Object().Name() + "': mass " + std::to_string(kilograms) +
               " refused; it must be positive and finite (kept " + std::to_string(mass) + ")");
    return;
  }
  mass = kilograms;
  RefreshMass();
}

void RigidBody::SetLinearDamping(float perSecond) {
  if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
    Log::Error("RigidBody of '" + Object().Name() + "': linear damping " + std::to_string(perSecond) +
               " refused; it must be zero or positive (kept " + std::to_string(damping) + ")");
    return;
  }
  damping = perSecond;
  if (body) body->SetLinearDamping(damping);
}

void RigidBody::DriveTo(const glm::vec3& target) {
  if (!live) return;
  moveTarget = target;
  moveRequested = true;
}

void RigidBody::Teleport(const glm::vec3& position) {
  GetTransform().SetPosition(position);
  // A leftover request would drag the body from here toward the old target on the next step.
  moveRequested = false;
  if (live) SyncFromTransform();
}

void RigidBody::Created() {
  GetTransform().SetInterpolated(true);  // bodies move in steps: drawn between them
  world = &PhysicsWorld::Of(GetEngine());
  world->Add(*this);
  // The 2-D body is made when the component starts taking part (Enabled).
}

void RigidBody::MakeNative() {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;  // the heading belongs to the game, not to collisions
  def.allowSleep = false;    // a sleeping body would miss touches of moving triggers
  def.gravityScale = 0.0f;
  def.linearDamping = damping;
  def.position = plane::From3d(GetTransform().Position());
  def.angle = plane::AngleOfYaw(GetTransform().Yaw());
  body = world->World().CreateBody(&def);
  RefreshMass();
}

void RigidBody::DropNative() {
  b2Body* native = body;
  if (!native) return;
  // The colliders on it stay as they are (taking part or not) and wait, unbuilt, for
  // the body to come back (or for another owner).
  for (b2Fixture* f = native->GetFixtureList(); f; f = native->GetFixtureList()) {
    if (Collider* collider = plane::ColliderOf(f))
      collider->Unbuild();
    else
      native->DestroyFixture(f);
  }
  body = nullptr;
  world->World().DestroyBody(native);
}

void RigidBody::AdoptColliders(SceneObject& object) {
  // Colliders switched on before the body was made were built static (or wait): build
  // them on it. Walks the object's tree without collecting it, so a spawn never allocates.
  for (const auto& component : object.Components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()))
      if (collider->live && collider->body != this && collider->FindOwner() == this) collider->Rehome();
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    if (SceneObject* child = object.Child(i)) AdoptColliders(*child);
}

void RigidBody::Enabled() {
  if (!world || released) return;
  if (!body) MakeNative();
  live = true;
  world->Activate(*this);
  body->SetLinearVelocity(b2Vec2_zero);
  SyncFromTransform(true);
  AdoptColliders(Object());
}

void RigidBody::Disabled() {
  live = false;
  moveRequested = false;
  pendingForce = glm::vec2(0.0f);
  if (!body) return;
  world->Deactivate(*this);
  // Only this body goes: its colliders move on now, while their touches are still known
  // (taking the body out below ends them).
  if (IsDestroying() && !Object().IsDestroying()) world->Orphan(*this);
  DropNative();
}

void RigidBody::Destroyed() { Release(); }

void RigidBody::Release() {
  live = false;
  released = true;  // so that the colliders re-homed below do not pick this body again
  if (!world) return;
  if (body) {
    world->Deactivate(*this);
    world->Orphan(*this);
    DropNative();
  }
  world->Remove(*this);
  world = nullptr;
}

void RigidBody::SyncFromTransform(bool force) {
  const Transform& t = GetTransform();
  const glm::vec3 p = t.Position();
  const float yaw = t.Yaw();
  if (force || p.x != syncedPosition.x || p.z != syncedPosition.z || yaw != syncedYaw)
    body->SetTransform(plane::From3d(p), plane::AngleOfYaw(yaw));
  // Recorded even when only y changed: the body has no height, but AfterStep reads it from here.
  syncedPosition = p;
  syncedYaw = yaw;
}

void RigidBody::BeforeStep(float seconds) {
  movingThisStep = moveRequested;
  moveRequested = false;
  if (movingThisStep) {
    // The step carries the body to its target; its own velocity waits for the next
    // step, with this step's forces added to it.
    const b2Vec2 v = body->GetLinearVelocity();
    ownVelocity = glm::vec2(v.x, v.y) + pendingForce * (seconds / mass);
    const b2Vec2 toTarget = plane::From3d(moveTarget) - body->GetPosition();
    // A target 1 unit away with a step of 0.02 seconds gives 50 units per second.
    body->SetLinearVelocity((1.0f / seconds) * toTarget);
    // Damping would slow the body during the step and leave it short of the target.
    body->SetLinearDamping(0.0f);
  } else if (pendingForce != glm::vec2(0.0f)) {
    body->ApplyForceToCenter({pendingForce.x, pendingForce.y}, true);
  }
  pendingForce = glm::vec2(0.0f);
}

void RigidBody::AfterStep() {
  float y = syncedPosition.y;
  if (movingThisStep) {
    // Restoring the saved velocity discards the carrying speed, which would otherwise fling the
    // body onward.
    body->SetLinearVelocity({ownVelocity.x, ownVelocity.y});
    body->SetLinearDamping(damping);
    y = moveTarget.y;
    movingThisStep = false;
  }
  const b2Vec2 p = body->GetPosition();
  // An unmoved body leaves its transform untouched.
  if (p.x == syncedPosition.x && p.y == syncedPosition.z && y == syncedPosition.y) return;
  Transform& t = GetTransform();
  t.SetPosition(plane::To3d(p, y));
  // Read back rather than copied from p, so that rounding in the transform is not taken for a
  // teleport at the next sync.
  syncedPosition = t.Position();
}

// Centring the mass on the body's origin keeps it independent of collider offsets; zero inertia
// suits a body with fixed rotation.
void RigidBody::RefreshMass() {
  if (!body) return;
  b2MassData data;
  data.mass = mass;
  data.center = b2Vec2_zero;
  data.I = 0.0f;
  body->SetMassData(&data);
}

}  // namespace engine
