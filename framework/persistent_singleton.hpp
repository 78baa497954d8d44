#pragma once

#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene.hpp"
#include "framework/i_can_init.hpp"

namespace Quilnar {

/// Base of a manager that lives for the whole run, across scene loads:
/// `class Store : public PersistentSingleton<Store>, public ICanInit`. When created it
/// registers itself, moves its object to the scene root, keeps it across loads and
/// runs `Init()`; `Init()` runs once per instance, on creation or on the first `I()`.
/// A second instance destroys its object silently.
///
/// Overrides of `Created()` / `Destroyed()` call the base first (see `Singleton`).
/// Main thread only.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  /// The registered instance as it is: no search, no `Init()`. nullptr when none.
  static T* IRaw() { return instance.Get(); }

  /// The registered instance, else the first `T` on an active object of the running
  /// scene (then registered); in both cases initialised first if it was not yet.
  static T* I() {
    T* current = instance.Get();
    if (!current && engine::Engine::Exists()) {
      current = engine::Engine::Current().GetScene().template FindByType<T>();
      instance = current;
    }
    InitCheck();
    return current;
  }

 protected:
  void Created() override {
    T* current = instance.Get();
    if (current && current != Self()) {
      GetScene().Destroy(Object());
      return;
    }
    instance = Self();
    GetScene().KeepAcrossLoads(Object());
    InitCheck();
  }

  // Only the registered instance's end clears the flag: a duplicate going away must
  // not make the live instance run `Init()` a second time.
  void Destroyed() override {
    if (instance.Get() != Self()) return;
    instance.Reset();
    initialized = false;
  }

 private:
  static void InitCheck() {
    static_assert(std::is_base_of_v<ICanInit, T>, "a PersistentSingleton implements ICanInit");
    if (initialized) return;
    if (T* current = instance.Get()) {
      initialized = true;
      current->Init();
    }
  }
  T* Self() { return static_cast<T*>(this); }

  static inline engine::Ref<T> instance;
  static inline bool initialized = false;
};

}  // namespace Quilnar
