#include "engine/pool/object_pool.hpp"

#include "engine/core/log.hpp"

#include <algorithm>

namespace engine {

ObjectPool::ObjectPool(Engine& engine) : scene(&engine.GetScene()) {}

ObjectPool::~ObjectPool() = default;

ObjectPool& ObjectPool::Of(Engine& engine) {
  return engine.FindOrAddSubsystem<ObjectPool>(engine);
}

bool ObjectPool::Despawn(SceneObject& object) {
  PooledObject* instance = object.Find<PooledObject>();
  // The warnings are built only for a log that is on: a refused despawn mid-match allocates nothing.
  const auto refuse = [&object](const char* why) {
    if (Log::IsEnabled()) Log::Warning("ObjectPool: '" + object.Name() + "' " + why);
    return false;
  };
  if (!instance || instance->pool != this || instance->state == PooledObject::State::Forgotten)
    return refuse("was not made by the pool; it is left as it is");
  if (instance->state == PooledObject::State::InPool)
    return refuse("is already in the pool; the second despawn is ignored");
  if (object.IsDoomed() || instance->IsDestroying())
    return refuse("is being destroyed; it cannot go back to the pool");
  Bucket& bucket = buckets.at(instance->templateId);
  --bucket.spawned;
  // Tweens bound to this use of the instance (or of an object in it) stop here, without
  // completing, so they never move it again after its next spawn; its routines stop as
  // it is switched off. Tweens that its Disabled() handlers start end too.
  object.NextGeneration();
  Rest(*instance);
  object.NextGeneration();
  return true;
}

std::size_t ObjectPool::ActiveCount(std::uint64_t templateId) const {
  const Bucket* bucket = FindBucket(templateId);
  return bucket ? bucket->spawned : 0;
}

std::size_t ObjectPool::InactiveCount(std::uint64_t templateId) const {
  const Bucket* bucket = FindBucket(templateId);
  return bucket ? bucket->resting.size() : 0;
}

bool ObjectPool::Owns(const SceneObject& object) const {
  const PooledObject* instance = object.Find<PooledObject>();
  return instance && instance->pool == this && instance->state != PooledObject::State::Forgotten;
}

ObjectPool::Bucket& ObjectPool::BucketOf(std::uint64_t templateId) { return buckets[templateId]; }

const ObjectPool::Bucket* ObjectPool::FindBucket(std::uint64_t templateId) const {
  auto it = buckets.find(templateId);
  return it == buckets.end() ? nullptr : &it->second;
}

SceneObject& ObjectPool::RestingRoot() {
  if (SceneObject* existing = root.Get(); existing && !existing->IsDestroying()) return *existing;
  // Made again if game code destroyed it: its instances went with it and were forgotten.
  SceneObject& made = scene->CreateObject("ObjectPool");
  made.SetOn(false);
  scene->KeepAcrossLoads(made);
  root = made;
  return made;
}

SceneObject& ObjectPool::InstanceRoot(SceneObject& made, const SceneObject& home) {
  // A builder may hand back a component below the root it was given.
  SceneObject* object = &made;
  while (object->Parent() && object->Parent() != &home) object = object->Parent();
  return *object;
}

PooledObject& ObjectPool::Adopt(SceneObject& object, Component* main, std::uint64_t templateId) {
  Bucket& bucket = buckets.at(templateId);
  // Room for every instance of the template, so despawning them all never reallocates.
  const std::size_t instances = bucket.spawned + bucket.resting.size() + 1;
  if (bucket.resting.capacity() < instances)
    bucket.resting.reserve(std::max(instances, bucket.resting.capacity() * 2));
  object.SetOn(false);
  PooledObject& instance = object.Add<PooledObject>(*this, templateId, Ref<Component>(main));
  instance.builtScale = object.GetTransform().LocalScale();
  return instance;  // resting but not yet queued: Place or Rest settles it
}

PooledObject* ObjectPool::TakeResting(Bucket& bucket) {
  while (!bucket.resting.empty()) {
    PooledObject* instance = bucket.resting.back().Get();
    bucket.resting.pop_back();
    if (!instance) continue;
    const bool broken = instance->IsDestroying() || instance->Object().IsDestroying() ||
                        (instance->main.Id().version != 0 && !instance->Main());
    if (broken) {
      // Destroyed by game code this frame (or its main component was): not reusable.
      instance->state = PooledObject::State::Forgotten;
      continue;
    }
    return instance;
  }
  return nullptr;
}

void ObjectPool::Place(PooledObject& instance, const glm::vec3& position, const glm::quat& rotation,
                       SceneObject* parent) {
  instance.state = PooledObject::State::Spawned;
  ++buckets.at(instance.templateId).spawned;
  SceneObject& object = instance.Object();
  object.SetParent(parent, false);
  Transform& transform = object.GetTransform();
  transform.SetLocalScale(instance.builtScale);
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  object.SetOn(true);  // last: Enabled() sees the instance in place
}

void ObjectPool::Rest(PooledObject& instance) {
  // Marked first so that a Disabled() handler despawning it again is told it is back;
  // queued last so that such a handler cannot spawn it while it is still moving home.
  instance.state = PooledObject::State::InPool;
  SceneObject& object = instance.Object();
  object.SetOn(false);
  if (object.IsDoomed() || instance.IsDestroying()) return;  // destroyed by a Disabled() handler
  // Moving home takes it out of a dying tree it may sit in (a train being destroyed
  // handing its cubes back), which clears its mark: it lives on in the pool.
  object.SetParent(&RestingRoot(), false);
  if (object.IsDestroying()) return;  // destroyed again by a handler on the way
  buckets.at(instance.templateId).resting.emplace_back(instance);
}

void ObjectPool::Forget(PooledObject& instance) {
  const PooledObject::State was = instance.state;
  instance.state = PooledObject::State::Forgotten;
  auto it = buckets.find(instance.templateId);
  if (it == buckets.end()) return;
  Bucket& bucket = it->second;
  if (was == PooledObject::State::Spawned) {
    --bucket.spawned;
  } else if (was == PooledObject::State::InPool) {
    const HandleId id = instance.Handle();
    std::erase_if(bucket.resting, [id](const Ref<PooledObject>& r) { return r.Id() == id; });
  }
}

}  // namespace engine
