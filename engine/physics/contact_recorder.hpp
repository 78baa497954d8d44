#pragma once

// Internal to engine/physics: the 2-D world's callbacks. They run inside the
// world's step, where nothing may change, so they only record and decide.

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class PhysicsWorld;

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(const PhysicsWorld& world);

  /// True once for a contact that began touching since the last `ClearBegun`.
  bool TakeBegun(b2Contact* contact);
  void ClearBegun() { begun.clear(); }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  const PhysicsWorld* world;
  std::vector<b2Contact*> begun;  // reused every step
};

}  // namespace engine
