#pragma once

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "framework/type_name.hpp"

namespace Quilnar {

/// Base of a scene manager of which exactly one lives: `class GameManager : public
/// Singleton<GameManager>`. The instance registers itself when created and is reached
/// through `I()`. A second instance destroys its object and logs the error
/// "2 instances of <Type> destroy 1".
///
/// Subclasses that override `Created()` call `Singleton<T>::Created()` first and stop
/// when `Object().IsDestroying()` (they were the duplicate); those that override
/// `Destroyed()` call `Singleton<T>::Destroyed()` so the registration is cleared.
/// Main thread only.
template <class T>
class Singleton : public engine::Component {
 public:
  /// The registered instance; else the first `T` on an active object of the running
  /// scene, which becomes the instance. nullptr when there is none (or no engine).
  /// The registration reads empty once the instance is destroyed.
  static T* I() {
    if (T* current = instance.Get()) return current;
    if (!engine::Engine::Exists()) return nullptr;
    T* found = engine::Engine::Current().GetScene().template FindByType<T>();
    instance = found;
    return found;
  }

 protected:
  void Created() override {
    T* current = instance.Get();
    if (current && current != Self()) {
      engine::Log::Error("2 instances of " + SimpleTypeName<T>() + " destroy 1");
      GetScene().Destroy(Object());
      return;
    }
    instance = Self();
  }

  void Destroyed() override {
    if (instance.Get() == Self()) instance.Reset();
  }

 private:
  T* Self() { return static_cast<T*>(this); }
  static inline engine::Ref<T> instance;
};

}  // namespace Quilnar
