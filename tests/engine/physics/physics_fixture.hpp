#pragma once

#include "engine/core/component.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/support/engine_fixture.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test {

/// Writes down every contact its object receives; `onBegin` lets a test act inside one.
/// With `sequence` set, each entry also takes the next number of that shared count,
/// so a test can tell which deliveries came before an action and which after.
class ContactLog final : public engine::Component {
 public:
  struct Entry {
    std::string other;
    bool begin;
    bool trigger;
    glm::vec3 normal;
    int order;
  };

  void ContactBegin(const engine::Contact& c) override {
    entries.push_back({c.other->Name(), true, c.isTrigger, c.normal, Next()});
    if (calls) ++*calls;
    if (onBegin) onBegin(*this, c);
  }
  void ContactStay(const engine::Contact& c) override {
    entries.push_back({c.other->Name(), false, c.isTrigger, c.normal, Next()});
    if (calls) ++*calls;
  }

  int Begins(const std::string& other) const { return Count(other, true); }
  int Stays(const std::string& other) const { return Count(other, false); }
  const Entry* Last(const std::string& other) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->other == other) return &*it;
    return nullptr;
  }

  std::vector<Entry> entries;
  std::function<void(ContactLog&, const engine::Contact&)> onBegin;
  int* calls = nullptr;  ///< also counts here, for a log that dies with its object
  int* sequence = nullptr;

 private:
  int Next() { return sequence ? ++*sequence : 0; }
  int Count(const std::string& other, bool begin) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.other == other && e.begin == begin; }));
  }
};

class PhysicsTest : public EngineFixture {
 protected:
  static constexpr int CUBE_LAYER = 8;

  engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Of(Engine()); }

  /// Deliveries so far to the logs made here (each entry's `order` is its number).
  int deliveries = 0;

  /// Runs frames until `steps` more physics steps have happened (a 60 fps frame holds 0 or 1).
  void RunSteps(int steps) {
    const auto target = Clock().StepCount() + static_cast<std::uint64_t>(steps);
    while (Clock().StepCount() < target) RunFrames(1);
  }

  engine::SceneObject& Wall(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
    engine::SceneObject& o = Scene().CreateObject(name);
    o.SetLayer(engine::PhysicsWorld::WALL_LAYER);
    o.GetTransform().SetPosition(center);
    o.Add<engine::BoxCollider>(size);
    return o;
  }

  /// A static trigger box that logs its contacts.
  engine::SceneObject& Trigger(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
    engine::SceneObject& o = Scene().CreateObject(name);
    o.GetTransform().SetPosition(center);
    o.Add<engine::BoxCollider>(size).SetTrigger(true);
    o.Add<ContactLog>().sequence = &deliveries;
    return o;
  }

  /// A unit cube body that logs its contacts. The collider comes first on purpose:
  /// it has to move onto the body added after it.
  engine::SceneObject& Cube(const std::string& name, const glm::vec3& position, int layer = CUBE_LAYER) {
    engine::SceneObject& o = Scene().CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.Add<engine::BoxCollider>();
    o.Add<engine::RigidBody>();
    o.Add<ContactLog>().sequence = &deliveries;
    return o;
  }

  static engine::RigidBody& Body(engine::SceneObject& o) { return *o.Find<engine::RigidBody>(); }
  static ContactLog& Log(engine::SceneObject& o) { return *o.Find<ContactLog>(); }
};

}  // namespace test
