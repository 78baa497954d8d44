#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/pool/pooled_object.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

/// Recycles template instances so that objects made and unmade all match long
/// (cubes, items, effects, accessories) are built once.
///
/// `Spawn` hands out a resting instance of the same template (matched by
/// `Template::Id()`, the most recently returned first), or builds a new one, and
/// places it at a world position and rotation under a parent. `Despawn` deactivates
/// an instance and keeps it: resting instances live, inactive, under the pool's own
/// root object "ObjectPool", which is inactive and kept across scene loads, so
/// despawning an accessory of an object about to be destroyed saves the accessory.
/// Spawned instances belong to wherever they were put: destroying them (or their
/// parent, or loading a scene) is fine, and the pool forgets them.
///
/// Each spawn gives the instance the local scale its template built, then the
/// position and rotation asked for, and only then activates it, so `Enabled()` sees
/// it in place. Everything else on a reused instance (fields, children, materials)
/// is as it was left: resetting those is the spawner's job.
///
/// Once a template's instances exist (`Prewarm`, or a first round of use), spawning
/// and despawning them does not allocate. Main thread only.
class ObjectPool final : public Subsystem {
 public:
  explicit ObjectPool(Engine& engine);
  ~ObjectPool() override;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// The pool of `engine`, added on first use.
  static ObjectPool& Of(Engine& engine = Engine::Current());

  /// An instance of `tpl` at `position` / `rotation` (world space) under `parent`
  /// (nullptr: the scene root), active. Returns the template's root component (or the
  /// object, for a template of `SceneObject`). Throws std::invalid_argument for an
  /// empty template; an exception from the template's builder passes through.
  template <class T>
  T& Spawn(const Template<T>& tpl, const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0),
           SceneObject* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>,
                  "a pooled template hands back a component or the object itself");
    if (!tpl.Valid()) throw std::invalid_argument("ObjectPool::Spawn: the template is empty; give it a builder");
    PooledObject* instance = TakeResting(BucketOf(tpl.Id()));
    if (!instance) instance = &Build(tpl);
    Place(*instance, position, rotation, parent);
    if constexpr (std::is_same_v<T, SceneObject>) {
      return instance->Object();
    } else {
      return static_cast<T&>(*instance->Main());
    }
  }

  /// Builds resting instances of `tpl` until the pool holds at least `count` of them.
  /// Returns how many were built. Builders run; `Enabled()` does not (they rest inactive).
  template <class T>
  std::size_t Prewarm(const Template<T>& tpl, std::size_t count) {
    if (!tpl.Valid()) throw std::invalid_argument("ObjectPool::Prewarm: the template is empty; give it a builder");
    std::size_t built = 0;
    while (BucketOf(tpl.Id()).resting.size() < count) {
      PooledObject& instance = Build(tpl);
      Rest(instance);
      ++built;
    }
    return built;
  }

  /// Deactivates `object` (the root of a spawned instance) and keeps it for reuse. The
  /// routines and the tweens bound to it or to any object in it stop, without completing.
  /// Returns false, logs a warning and changes nothing when the pool did not make it,
  /// when it is already resting (despawned twice) or when it is being destroyed.
  bool Despawn(SceneObject& object);
  /// The same for the object that carries `component`.
  bool Despawn(Component& component) { return Despawn(component.Object()); }

  /// Active instances of the template: spawned and not despawned (one destroyed this
  /// frame counts until the end of the frame, when it is gone).
  std::size_t ActiveCount(std::uint64_t templateId) const;
  /// Inactive instances of the template, resting in the pool.
  std::size_t InactiveCount(std::uint64_t templateId) const;
  template <class T>
  std::size_t ActiveCount(const Template<T>& tpl) const { return ActiveCount(tpl.Id()); }
  template <class T>
  std::size_t InactiveCount(const Template<T>& tpl) const { return InactiveCount(tpl.Id()); }

  /// True when `object` is the root of an instance this pool made (and still knows).
  bool Owns(const SceneObject& object) const;
  /// The object resting instances live under; nullptr until the first one is built.
  SceneObject* Root() const { return root.Get(); }

 private:
  friend class PooledObject;
  struct Bucket {
    std::vector<Ref<PooledObject>> resting;  // capacity covers every instance: despawn never grows it
    std::size_t spawned = 0;
  };

  template <class T>
  PooledObject& Build(const Template<T>& tpl) {
    SceneObject& home = RestingRoot();
    T& made = scene->Create(tpl, &home);
    if constexpr (std::is_same_v<T, SceneObject>) {
      return Adopt(InstanceRoot(made, home), nullptr, tpl.Id());
    } else {
      return Adopt(InstanceRoot(made.Object(), home), &made, tpl.Id());
    }
  }

  Bucket& BucketOf(std::uint64_t templateId);
  const Bucket* FindBucket(std::uint64_t templateId) const;
  SceneObject& RestingRoot();
  static SceneObject& InstanceRoot(SceneObject& made, const SceneObject& home);
  PooledObject& Adopt(SceneObject& object, Component* main, std::uint64_t templateId);
  PooledObject* TakeResting(Bucket& bucket);
  void Place(PooledObject& instance, const glm::vec3& position, const glm::quat& rotation, SceneObject* parent);
  void Rest(PooledObject& instance);
  void Forget(PooledObject& instance);

  Scene* scene;
  Ref<SceneObject> root;
  std::unordered_map<std::uint64_t, Bucket> buckets;  // node-based: a Bucket never moves
};

}  // namespace engine
