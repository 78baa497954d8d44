#include "engine/physics/physics_world.hpp"

#include "engine/core/contact.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/plane_mapping.hpp"
#include "engine/physics/rigid_body.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

void CheckLayer(int layer, const char* call) {
  if (layer < 0 || layer >= PhysicsWorld::LAYER_COUNT)
    throw std::out_of_range(std::string("PhysicsWorld::") + call + ": layer " + std::to_string(layer) +
                            " is outside 0..31");
}

/// Keeps the closest fixture that passes the mask and trigger rules.
class ClosestHit final : public b2RayCastCallback {
 public:
  ClosestHit(std::uint32_t mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}

  // Returning -1 tells Box2D to skip this fixture and carry on, while a returned fraction cuts the
  // ray to that length. Fixtures come in no set order, but after a hit at 0.6 just a nearer one,
  // say at 0.3, can replace it, so the last accepted hit is the closest.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider* collider = plane::ColliderOf(fixture);
    if (!collider || !collider->TakesPart()) return -1.0f;
    if (fixture->IsSensor() && !hitTriggers) return -1.0f;
    if ((layerMask & PhysicsWorld::LayerBit(collider->PhysicsLayer())) == 0) return -1.0f;
    hit = collider;
    hitPoint = point;
    hitNormal = normal;
    hitFraction = fraction;
    return fraction;  // only closer ones from now on
  }

  Collider* hit = nullptr;
  b2Vec2 hitPoint{0.0f, 0.0f};
  b2Vec2 hitNormal{0.0f, 0.0f};
  float hitFraction = 1.0f;

 private:
  std::uint32_t layerMask;
  bool hitTriggers;
};

glm::vec3 FixtureCenter(b2Fixture* fixture) { return plane::To3d(fixture->GetAABB(0).GetCenter(), 0.0f); }

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  return engine.FindOrAddSubsystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld()
    : recorder(std::make_unique<ContactRecorder>(*this)), world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  matrix.fill(ALL_LAYERS);
  world->SetContactListener(recorder.get());
  world->SetContactFilter(recorder.get());
  world->SetAllowSleeping(false);
  pending.reserve(1024);  // a crowded arena touches several hundred pairs in a step
  reshaped.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene goes before the subsystems, so nothing should be left; if something
  // is, make sure it never reaches into the world after this.
  for (RigidBody* body : bodies) {
    body->world = nullptr;
    body->body = nullptr;
  }
  for (Collider* collider : colliders) {
    // With no world, Release returns at once if the collider is destroyed later.
    collider->world = nullptr;
    collider->fixture = nullptr;
    collider->anchor = nullptr;
    collider->body = nullptr;
  }
  world->SetContactListener(nullptr);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  CheckLayer(a, "SetLayersCollide");
  CheckLayer(b, "SetLayersCollide");
  const auto ua = static_cast<unsigned>(a);
  const auto ub = static_cast<unsigned>(b);
  // Both rows change so that the table stays symmetric and a lookup needs one row: switching off 2
  // and 5 clears bit 5 of row 2 and bit 2 of row 5.
  if (collide) {
    matrix[ua] |= 1u << ub;
    matrix[ub] |= 1u << ua;
  } else {
    matrix[ua] &= ~(1u << ub);
    matrix[ub] &= ~(1u << ua);
  }
  RefilterAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  CheckLayer(a, "LayersCollide");
  CheckLayer(b, "LayersCollide");
  return (matrix[static_cast<unsigned>(a)] & (1u << static_cast<unsigned>(b))) != 0;
}

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance))
    return std::nullopt;
  const glm::vec3 unit = direction / length;
  const b2Vec2 from = plane::From3d(origin);
  const b2Vec2 to = from + maxDistance * plane::From3d(unit);
  if ((to - from).LengthSquared() < 1e-12f) return std::nullopt;  // vertical: nothing on the plane

  MeasureReshaped();  // shapes changed since the last step are found where they are now
  ClosestHit callback(layerMask, hitTriggers);
  world->RayCast(&callback, from, to);
  if (!callback.hit) return std::nullopt;
  RayHit hit;
  hit.distance = callback.hitFraction * maxDistance;
  hit.point = origin + unit * hit.distance;
  hit.normal = plane::To3d(callback.hitNormal, 0.0f);
  hit.collider = callback.hit;
  hit.object = &callback.hit->Object();
  return hit;
}

// Includes the static anchors of colliders that have no owner body.
std::size_t PhysicsWorld::BodyCount() const { return static_cast<std::size_t>(world->GetBodyCount()); }

void PhysicsWorld::PhysicsStep(float seconds) {
  // By index: nothing here switches a body or collider on or off, but stay safe if it did.
  for (std::size_t i = 0; i < liveBodies.size(); ++i)
    if (RigidBody* body = liveBodies[i]; body->IsLive()) body->SyncFromTransform();
  for (std::size_t i = 0; i < liveColliders.size(); ++i) liveColliders[i]->Sync();
  MeasureReshaped();
  for (std::size_t i = 0; i < liveBodies.size(); ++i)
    if (RigidBody* body = liveBodies[i]; body->IsLive()) body->BeforeStep(seconds);

  world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  for (std::size_t i = 0; i < liveBodies.size(); ++i)
    if (RigidBody* body = liveBodies[i]; body->IsLive()) body->AfterStep();
  // A step updates its touches before it moves the bodies; a second, empty step
  // brings them up to where the bodies ended, so what is reported is what overlaps now.
  world->Step(0.0f, VELOCITY_ITERATIONS, POSITION_ITERATIONS);

  CollectContacts();
  DeliverContacts();
}

void PhysicsWorld::Add(RigidBody& body) {
  body.order = ++made;
  bodies.push_back(&body);
}

void PhysicsWorld::Add(Collider& collider) {
  collider.order = ++made;
  colliders.push_back(&collider);
}

namespace {
// Keeps `list` in creation order, each item once.
template <class T>
void JoinInOrder(std::vector<T*>& list, T& item, std::uint64_t order, std::uint64_t (*orderOf)(const T*)) {
  const auto place = std::lower_bound(list.begin(), list.end(), order,
                                      [orderOf](const T* listed, std::uint64_t o) { return orderOf(listed) < o; });
  if (place == list.end() || *place != &item) list.insert(place, &item);
}
}  // namespace

void PhysicsWorld::Activate(RigidBody& body) {
  JoinInOrder<RigidBody>(liveBodies, body, body.order, [](const RigidBody* b) { return b->order; });
}
void PhysicsWorld::Deactivate(RigidBody& body) { std::erase(liveBodies, &body); }
void PhysicsWorld::Activate(Collider& collider) {
  JoinInOrder<Collider>(liveColliders, collider, collider.order, [](const Collider* c) { return c->order; });
}
void PhysicsWorld::Deactivate(Collider& collider) { std::erase(liveColliders, &collider); }

void PhysicsWorld::Remove(RigidBody& body) {
  std::erase(bodies, &body);
  std::erase(liveBodies, &body);
  std::erase(reshaped, &body);
}

void PhysicsWorld::MarkReshaped(RigidBody& body) {
  if (body.reshaped) return;
  body.reshaped = true;
  reshaped.push_back(&body);
}

void PhysicsWorld::MeasureReshaped() const {
  for (RigidBody* body : reshaped) {
    body->reshaped = false;
    if (b2Body* native = body->NativeBody()) native->SetTransform(native->GetPosition(), native->GetAngle());
  }
  reshaped.clear();
}

void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders, &collider);
  std::erase(liveColliders, &collider);
}

void PhysicsWorld::Orphan(RigidBody& body) {
  // The body's own shapes name the colliders on it: no walk over every collider.
  b2Body* native = body.NativeBody();
  if (!native) return;
  for (b2Fixture* f = native->GetFixtureList(); f; f = native->GetFixtureList()) {
    Collider* collider = plane::ColliderOf(f);
    if (!collider) {
      native->DestroyFixture(f);
      continue;
    }
    collider->Rehome();  // on another body, or static; nothing when it is not live
    if (collider->fixture && collider->fixture->GetBody() == native) collider->Unbuild();  // never back on it
  }
}

// Refilter just marks the contacts; the next step asks ShouldCollide about them. Static anchors
// are in the body list too.
void PhysicsWorld::RefilterAll() {
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::CollectContacts() {
  pending.clear();
  recorder->SortBegun();
  for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider* a = plane::ColliderOf(fixtureA);
    Collider* b = plane::ColliderOf(fixtureB);
    if (!a || !b) continue;
    PendingContact p;
    p.a = a;
    p.b = b;
    // A pair made again after a move to another body, or out of a group, goes on touching.
    p.begin = recorder->Begun(contact) && !recorder->TakeKept(a, b);
    p.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    if (count > 0) {
      b2Vec2 sum(0.0f, 0.0f);
      for (int i = 0; i < count; ++i) sum += manifold.points[i];
      p.point = plane::To3d((1.0f / static_cast<float>(count)) * sum, 0.0f);
      p.normal = plane::To3d(manifold.normal, 0.0f);
    } else {
      // Triggers have no contact points: take the centres of the two shapes.
      const glm::vec3 ca = FixtureCenter(fixtureA);
      const glm::vec3 cb = FixtureCenter(fixtureB);
      const glm::vec3 between = cb - ca;
      const float gap = glm::length(between);
      p.point = 0.5f * (ca + cb);
      p.normal = gap > 1e-6f ? between / gap : glm::vec3(0.0f);
    }
    pending.push_back(p);
  }
  recorder->ClearBegun();
  recorder->ClearKept();
}

void PhysicsWorld::DeliverContacts() {
  // Handlers may switch colliders off or destroy them: each side is checked again
  // right before its delivery.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    DeliverSide(pending[i], true);
    DeliverSide(pending[i], false);
  }
}

bool PhysicsWorld::StillDeliverable(const Collider& own, const Collider& other) {
  return own.TakesPart() && other.TakesPart() && !Collider::ShareGroup(own, other);
}

void PhysicsWorld::DeliverSide(const PendingContact& p, bool sideA) {
  Collider* own = sideA ? p.a.Get() : p.b.Get();
  Collider* other = sideA ? p.b.Get() : p.a.Get();
  if (!own || !other || !StillDeliverable(*own, *other)) return;
  SceneObject& object = own->Object();
  Contact contact;
  contact.other = &other->Object();
  contact.otherCollider = other;
  contact.ownCollider = own;
  contact.isTrigger = p.trigger;
  contact.point = p.point;
  contact.normal = sideA ? p.normal : -p.normal;

  const auto& components = object.Components();
  const std::size_t count = components.size();  // ones added by a handler wait for the next step
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component& c = *components[i];
    if (!StillDeliverable(*own, *other)) return;  // a handler switched one off or grouped them
    if (!c.TakesPart()) continue;
    try {
      if (p.begin)
        c.ContactBegin(contact);
      else
        c.ContactStay(contact);
    } catch (const std::exception& e) {
      Log::Exception(e, std::string(p.begin ? "ContactBegin" : "ContactStay") + " of '" + object.Name() + "'");
    } catch (...) {
      Log::Write(LogLevel::Exception,
                 std::string(p.begin ? "ContactBegin" : "ContactStay") + " of '" + object.Name() +
                     "': unknown exception");
    }
  }
}

}  // namespace engine
