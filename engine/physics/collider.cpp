#include "engine/physics/collider.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/plane_mapping.hpp"
#include "engine/physics/rigid_body.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
         glm::scale(glm::mat4(1.0f), t.LocalScale());
}

glm::vec2 PlaneCenter(const glm::mat4& toFrame, const glm::vec3& local) {
  const glm::vec4 p = toFrame * glm::vec4(local, 1.0f);
  return {p.x, p.z};
}

/// Finds the members of one contact group that overlap a shape now.
class GroupOverlaps final : public b2QueryCallback {
 public:
  GroupOverlaps(const Collider& self, b2Fixture& own, std::uint32_t group, ContactRecorder& recorder)
      : self(self), own(own), group(group), recorder(recorder) {}

  bool ReportFixture(b2Fixture* found) override {
    const Collider* other = plane::ColliderOf(found);
    if (found == &own || !other || other->ContactGroup() != group) return true;
    if (b2TestOverlap(own.GetShape(), 0, found->GetShape(), 0, own.GetBody()->GetTransform(),
                      found->GetBody()->GetTransform()))
      recorder.KeepTouch(&self, other);
    return true;
  }

 private:
  const Collider& self;
  b2Fixture& own;
  std::uint32_t group;
  ContactRecorder& recorder;
};

}  // namespace

Collider::~Collider() { Release(); }

void Collider::SetTrigger(bool on) {
  if (trigger == on) return;
  trigger = on;
  if (!fixture) return;
  Unbuild();  // a new kind of touch: what overlaps begins again
  Build();
}

void Collider::SetCenter(const glm::vec3& local) {
  center = local;
  // The derived constructors come through here too; with no fixture yet, Refresh returns before it
  // reaches the virtual Measure.
  Refresh();
}

bool Collider::TakesPart() const { return fixture && live && (!body || body->IsLive()); }

void Collider::Refresh() {
  if (!fixture) return;
  if (FindOwner() != body) {
    Rehome();
    return;
  }
  Reshape(Measure(FrameIn(body ? body->Object() : Object())));
}

void Collider::Created() {
  world = &PhysicsWorld::Of(GetEngine());
  world->Add(*this);
}

void Collider::Enabled() {
  live = true;
  if (world) world->Activate(*this);
  Build();
}

void Collider::Disabled() {
  live = false;
  if (world) {
    world->Deactivate(*this);
    world->Recorder().Forget(this);  // back on, it begins afresh
  }
  Unbuild();
}

void Collider::Destroyed() { Release(); }

void Collider::Release() {
  live = false;
  if (!world) return;
  world->Recorder().Forget(this);
  Unbuild();
  world->Remove(*this);
  world = nullptr;
}

RigidBody* Collider::FindOwner() const {
  RigidBody* owner = Object().FindUpward<RigidBody>();
  return owner && owner->CarriesColliders() ? owner : nullptr;
}

Collider::Frame Collider::FrameIn(const SceneObject& anchorObject) const {
  // Walk the local transforms up to the anchor so that the result does not depend
  // on where the anchor stands in the world: an unchanged shape compares equal.
  Frame f;
  glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
  const Transform* anchorTransform = &anchorObject.GetTransform();
  for (const Transform* t = &GetTransform(); t && t != anchorTransform; t = t->Parent()) {
    f.toFrame = LocalMatrix(*t) * f.toFrame;
    turn = t->LocalRotation() * turn;
  }
  f.toFrame = glm::scale(glm::mat4(1.0f), anchorTransform->WorldScale()) * f.toFrame;
  f.lossyScale = GetTransform().WorldScale();
  f.relativeYaw = plane::YawOf(turn);
  return f;
}

int Collider::CurrentLayer() {
  const int objectLayer = Object().Layer();
  if (objectLayer >= 0 && objectLayer < PhysicsWorld::LAYER_COUNT) return objectLayer;
  // Remembering the last bad layer keeps the message from repeating at every step; layers 40, 40,
  // 41 log twice.
  if (objectLayer != reportedBadLayer) {
    reportedBadLayer = objectLayer;
    Log::Error("collider of '" + Object().Name() + "' is on layer " + std::to_string(objectLayer) +
               ", outside 0..31; it counts as layer 0");
  }
  return 0;
}

void Collider::Build() {
  if (!world || !live || fixture) return;
  b2Body* target = nullptr;
  body = FindOwner();
  if (body && !body->NativeBody()) {  // its body is switched off: the shape waits for it
    body = nullptr;
    return;
  }
  if (body) {
    target = body->NativeBody();
    built = Measure(FrameIn(body->Object()));
  } else {
    const Transform& t = GetTransform();
    anchorPosition = t.Position();
    anchorYaw = t.Yaw();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = plane::From3d(anchorPosition);
    def.angle = plane::AngleOfYaw(anchorYaw);
    anchor = world->World().CreateBody(&def);
    target = anchor;
    built = Measure(FrameIn(Object()));
  }
  layer = CurrentLayer();

  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (built.kind == Footprint::Kind::Box) {
    box.SetAsBox(built.halfSize.x, built.halfSize.y, {built.center.x, built.center.y}, built.angle);
    def.shape = &box;
  } else {
    circle.m_p.Set(built.center.x, built.center.y);
    circle.m_radius = built.radius;
    def.shape = &circle;
  }
  def.isSensor = trigger;
  def.friction = 0.0f;     // bodies slide along walls
  def.restitution = 0.0f;  // and do not bounce off them
  def.density = 0.0f;      // the body's mass is set by the body
  def.userData.pointer = plane::Tag(this);
  fixture = target->CreateFixture(&def);
  if (body) body->RefreshMass();
}

void Collider::Reshape(const Footprint& now) {
  if (now == built) return;
  // The shape changes in place: rebuilding the fixture would end its touches and
  // report every one of them as begun again at the next step.
  b2Shape* shape = fixture->GetShape();
  if (now.kind == Footprint::Kind::Box) {
    static_cast<b2PolygonShape*>(shape)->SetAsBox(now.halfSize.x, now.halfSize.y, {now.center.x, now.center.y},
                                                  now.angle);
  } else {
    auto* circle = static_cast<b2CircleShape*>(shape);
    circle->m_p.Set(now.center.x, now.center.y);
    circle->m_radius = now.radius;
  }
  built = now;
  // Setting the pose it already has makes the 2-D world measure the shape's box again.
  // That measures every shape on the body, so a body's is left to the world, once for
  // all its colliders that changed.
  if (body) {
    world->MarkReshaped(*body);
  } else {
    anchor->SetTransform(anchor->GetPosition(), anchor->GetAngle());
  }
}

void Collider::Rehome() {
  if (live) KeepTouches();
  Unbuild();
  Build();
}

void Collider::KeepTouches() {
  if (!fixture) return;
  ContactRecorder& recorder = world->Recorder();
  for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!contact->IsTouching() || (a != fixture && b != fixture)) continue;
    if (const Collider* other = plane::ColliderOf(a == fixture ? b : a)) recorder.KeepTouch(this, other);
  }
}

void Collider::KeepOverlapsWithGroup(std::uint32_t group) {
  // The group kept the 2-D world from tracking these pairs, so look for them directly.
  if (!fixture || !fixture->GetBody()->IsEnabled()) return;
  GroupOverlaps query(*this, *fixture, group, world->Recorder());
  world->World().QueryAABB(&query, fixture->GetAABB(0));
}

// May be called when nothing is built. The owner pointer is cleared last because RefreshMass still
// needs it once the fixture is gone.
void Collider::Unbuild() {
  if (fixture) {
    fixture->GetBody()->DestroyFixture(fixture);
    fixture = nullptr;
    if (body) body->RefreshMass();
  }
  if (anchor) {
    world->World().DestroyBody(anchor);
    anchor = nullptr;
  }
  body = nullptr;
}

void Collider::Sync() {
  if (!fixture) {
    if (live) Build();  // waiting for a body switched off, or moved away from it
    return;
  }
  const RigidBody* before = body;
  Refresh();
  if (body != before || !fixture) return;  // rebuilt from scratch: placed and filtered already
  if (!body) {
    const Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    const float yaw = t.Yaw();
    if (p.x != anchorPosition.x || p.z != anchorPosition.z || yaw != anchorYaw) {
      anchor->SetTransform(plane::From3d(p), plane::AngleOfYaw(yaw));
      anchorPosition = p;
      anchorYaw = yaw;
    }
  }
  const int nowLayer = CurrentLayer();
  if (nowLayer != layer) {
    layer = nowLayer;
    fixture->Refilter();
  }
}

BoxCollider::BoxCollider(const glm::vec3& boxSize, const glm::vec3& boxCenter) : size(glm::abs(boxSize)) {
  SetCenter(boxCenter);
}

void BoxCollider::SetSize(const glm::vec3& newSize) {
  size = glm::abs(newSize);
  Refresh();
}

Collider::Footprint BoxCollider::Measure(const Frame& frame) const {
  Footprint f;
  f.kind = Footprint::Kind::Box;
  f.center = PlaneCenter(frame.toFrame, Center());
  f.angle = plane::AngleOfYaw(frame.relativeYaw);
  // Size (2, 1, 4) at scale (1, 1, 0.5) gives halves of 1 and 1 on the plane; a mirrored scale
  // counts by its magnitude.
  const glm::vec3 half = 0.5f * size * glm::abs(frame.lossyScale);
  f.halfSize = {std::max(half.x, MIN_HALF_SIZE), std::max(half.z, MIN_HALF_SIZE)};
  // std::max lets infinity through, and NaN too when it is the first argument, so both are caught
  // afterwards.
  if (!std::isfinite(f.halfSize.x)) f.halfSize.x = MIN_HALF_SIZE;
  if (!std::isfinite(f.halfSize.y)) f.halfSize.y = MIN_HALF_SIZE;
  return f;
}

SphereCollider::SphereCollider(float sphereRadius, const glm::vec3& sphereCenter) : radius(std::abs(sphereRadius)) {
  SetCenter(sphereCenter);
}

void SphereCollider::SetRadius(float newRadius) {
  radius = std::abs(newRadius);
  Refresh();
}

Collider::Footprint SphereCollider::Measure(const Frame& frame) const {
  Footprint f;
  f.kind = Footprint::Kind::Circle;
  f.center = PlaneCenter(frame.toFrame, Center());
  const glm::vec3 s = glm::abs(frame.lossyScale);
  // The height scale counts as well: radius 0.5 at scale (1, 3, 2) becomes 1.5.
  const float r = radius * std::max({s.x, s.y, s.z});
  f.radius = std::isfinite(r) ? std::max(r, MIN_HALF_SIZE) : MIN_HALF_SIZE;
  return f;
}

void Collider::SetContactGroup(std::uint32_t group) {
  if (group == contactGroup) return;
  const std::uint32_t left = contactGroup;
  contactGroup = group;
  if (!fixture) return;  // built later, it begins its touches afresh
  if (left != 0) KeepOverlapsWithGroup(left);
  fixture->Refilter();  // the 2-D world drops or looks again for its pairs at the next step
}

}  // namespace engine
