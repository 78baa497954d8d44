#include "engine/physics/contact_recorder.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/plane_mapping.hpp"

#include <algorithm>

namespace engine {

ContactRecorder::ContactRecorder(const PhysicsWorld& owner) : world(&owner) {
  // Room for a crowded arena's contacts begun in one step and pairs kept across a regroup.
  begun.reserve(256);
  kept.reserve(256);
}

void ContactRecorder::SortBegun() { std::sort(begun.begin(), begun.end()); }

bool ContactRecorder::Begun(b2Contact* contact) const {
  // Sorted once per step: a search per touching contact stays cheap however many began.
  return std::binary_search(begun.begin(), begun.end(), contact);
}

void ContactRecorder::KeepTouch(const Collider* a, const Collider* b) {
  if (a == b) return;
  if (b < a) std::swap(a, b);
  if (std::find(kept.begin(), kept.end(), std::pair{a, b}) == kept.end()) kept.emplace_back(a, b);
}

bool ContactRecorder::TakeKept(const Collider* a, const Collider* b) {
  if (kept.empty()) return false;
  if (b < a) std::swap(a, b);
  const auto found = std::find(kept.begin(), kept.end(), std::pair{a, b});
  if (found == kept.end()) return false;
  *found = kept.back();
  kept.pop_back();
  return true;
}

void ContactRecorder::Forget(const Collider* collider) {
  std::erase_if(kept, [collider](const auto& pair) { return pair.first == collider || pair.second == collider; });
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // Runs when the broad phase pairs two shapes and for contacts marked by Refilter;
  // a pair refused here has no contact at all, so one train's cubes cost nothing.
  const Collider* a = plane::ColliderOf(fixtureA);
  const Collider* b = plane::ColliderOf(fixtureB);
  return a && b && !Collider::ShareGroup(*a, *b) && world->LayersCollide(a->PhysicsLayer(), b->PhysicsLayer());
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
