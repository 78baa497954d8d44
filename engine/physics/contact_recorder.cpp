#include "engine/physics/contact_recorder.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/plane_mapping.hpp"

#include <algorithm>

namespace engine {

ContactRecorder::ContactRecorder(const PhysicsWorld& owner) : world(&owner) { begun.reserve(64); }

bool ContactRecorder::TakeBegun(b2Contact* contact) {
  const auto found = std::find(begun.begin(), begun.end(), contact);
  if (found == begun.end()) return false;
  *found = begun.back();
  begun.pop_back();
  return true;
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider* a = plane::ColliderOf(fixtureA);
  const Collider* b = plane::ColliderOf(fixtureB);
  return a && b && world->LayersCollide(a->PhysicsLayer(), b->PhysicsLayer());
}

void ContactRecorder::BeginContact(b2Contact* contact) { begun.push_back(contact); }

void ContactRecorder::EndContact(b2Contact* contact) { std::erase(begun, contact); }

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  // Bodies are placed by the game, not by collisions: between two of them the touch
  // is reported but never resolved. Only static colliders (walls) hold a body back.
  if (contact->GetFixtureA()->GetBody()->GetType() != b2_staticBody &&
      contact->GetFixtureB()->GetBody()->GetType() != b2_staticBody)
    contact->SetEnabled(false);
}

}  // namespace engine
