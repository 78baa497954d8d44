#pragma once

// Internal to engine/physics: the 2-D world's callbacks. They run inside the
// world's step, where nothing may change, so they only record and decide.

#include <box2d/box2d.h>

#include <utility>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(const PhysicsWorld& world);

  /// Readies the contacts begun since the last `ClearBegun` for `Begun` (call once
  /// the world has stepped, before asking).
  void SortBegun();
  /// True for a contact that began touching since the last `ClearBegun` (after `SortBegun`).
  bool Begun(b2Contact* contact) const;
  void ClearBegun() { begun.clear(); }

  /// The pair touched before its contact had to be made again (a collider moved to
  /// another body, or the two left a shared contact group): if it begins touching at
  /// the next collection, that is a continuing touch, not a new one.
  void KeepTouch(const Collider* a, const Collider* b);
  /// True (once) when the pair was kept since the last `ClearKept`.
  bool TakeKept(const Collider* a, const Collider* b);
  void ClearKept() { kept.clear(); }
  /// Drops the kept pairs of a collider that stops taking part or goes away.
  void Forget(const Collider* collider);

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  const PhysicsWorld* world;
  std::vector<b2Contact*> begun;  // reused every step
  std::vector<std::pair<const Collider*, const Collider*>> kept;  // reused every step
};

}  // namespace engine
