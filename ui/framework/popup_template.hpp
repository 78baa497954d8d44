#pragma once

#include "engine/core/object_template.hpp"
#include "engine/core/scene.hpp"

#include <concepts>
#include <typeindex>
#include <typeinfo>

/// A template of a popup kept as a template of its base type `Base`, which still knows
/// the popup's own type: `IsA<T>()` answers whether the popup it builds is a `T` (its own
/// type or a base of it) without building one.
template <class Base>
class PopupTemplate {
 public:
  PopupTemplate() = default;
  template <std::derived_from<Base> P>
  PopupTemplate(const engine::Template<P>& tpl)  // NOLINT: implicit, a template of a derived popup is one of Base
      : build(tpl.Name(), [tpl](engine::SceneObject& object) -> Base& { return tpl.Build(object); }),
        type(typeid(P)),
        throwPointer(&ThrowPointer<P>) {}

  bool Valid() const { return build.Valid(); }
  const std::string& Name() const { return build.Name(); }

  /// True when the popup built is a `T`: of type `T` or of a type derived from it.
  template <class T>
  bool IsA() const {
    if (!throwPointer) return false;
    if (type == std::type_index(typeid(T))) return true;
    // Whether a P* converts to a T* is known only where both types are: a P* thrown
    // here is caught as a T* exactly when T is a public base of P.
    try {
      throwPointer();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }

  /// Builds a copy under `parent` (see `Scene::Create`).
  Base& Create(engine::Scene& scene, engine::SceneObject* parent) const { return scene.Create(build, parent); }

 private:
  template <class P>
  [[noreturn]] static void ThrowPointer() {
    throw static_cast<P*>(nullptr);
  }

  engine::Template<Base> build;
  std::type_index type = typeid(void);
  void (*throwPointer)() = nullptr;
};
