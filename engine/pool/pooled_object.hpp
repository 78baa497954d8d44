#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class ObjectPool;

/// The pool's mark on the root of every object it made: which template it came
/// from and whether it is out (spawned) or resting in the pool. Added by the pool;
/// game code only reads it. When the object is destroyed (by anyone), the mark tells
/// the pool to forget it.
class PooledObject final : public Component {
 public:
  enum class State { Spawned, InPool, Forgotten };

  /// `pool` outlives every scene object (the engine takes the scene apart first).
  PooledObject(ObjectPool& pool, std::uint64_t templateId, Ref<Component> main);

  std::uint64_t TemplateId() const { return templateId; }
  State GetState() const { return state; }
  bool InPool() const { return state == State::InPool; }
  /// The template's root component that `Spawn` hands back; nullptr when the
  /// template's type is the object itself or the component is gone.
  Component* Main() const { return main.Get(); }

 protected:
  void Destroyed() override;

 private:
  friend class ObjectPool;
  ObjectPool* pool;
  std::uint64_t templateId;
  Ref<Component> main;
  glm::vec3 builtScale{1.0f};  // local scale the template gave; restored on each spawn
  State state = State::InPool;
};

}  // namespace engine
