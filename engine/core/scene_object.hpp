#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

/// A node of the scene: a name, an active switch, a layer, a `Transform` and the
/// components it owns. Objects are made and destroyed through the `Scene`, which
/// owns them all; keep a `Ref<SceneObject>` rather than a pointer across frames.
class SceneObject final : public Handled {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  /// Renames in place: keeps the name's storage, so a pooled object renamed to a name no
  /// longer than one it had before allocates nothing.
  void ReplaceName(std::string_view newName) { name.assign(newName); }
  /// Room for a name of `length` characters, taken now (a pooled object's builder calls
  /// it so that its renames during play stay in place).
  void ReserveName(std::size_t length) { name.reserve(length); }
  /// Room for `count` children, taken now (for parents that pooled objects come and go under).
  void ReserveChildren(std::size_t count) { transform.children.reserve(count); }
  Scene& GetScene() const { return *scene; }
  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  /// The object's own switch.
  bool IsOn() const { return switchedOn; }
  /// Active itself and every ancestor active: only then do its components take part.
  bool IsOnInTree() const { return onInTree; }
  /// Switches the object; components of the subtree that start or stop taking part
  /// get `Enabled()` / `Disabled()` at once, and deactivation stops their routines.
  void SetOn(bool on);

  /// Physics and camera layer, 0..31.
  int Layer() const { return layer; }
  void SetLayer(int newLayer) { layer = newLayer; }

  SceneObject* Parent() const;
  /// Moves the object under `newParent` (nullptr: the scene root). With `keepWorld`
  /// the world position, rotation and scale stay as they were. Refused (and logged)
  /// when `newParent` is this object or one of its descendants, and while the
  /// object's destruction is being carried out (in a `Destroyed()` of its tree).
  /// Moving into a tree marked for destruction marks the subtree (it dies with that
  /// tree); moving out of one before the end of the frame clears the mark of
  /// everything not destroyed itself (`IsDoomed`), which takes part again at once.
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  std::size_t ChildCount() const { return transform.ChildCount(); }
  SceneObject* Child(std::size_t index) const;

  /// Adds a component built from `args`; the object owns it. Outside of a template
  /// build it is told `Created()` at once, then `Enabled()` if it takes part.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  /// The first component of type T on this object, or nullptr.
  template <class T>
  T* Find() const {
    for (const auto& c : components)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->IsDestroying()) return found;
    return nullptr;
  }
  /// The first T on this object or below it (depth first, sibling order).
  template <class T>
  T* FindInTree(bool includeInactive = false) const {
    if (!includeInactive && !onInTree) return nullptr;
    if (T* own = Find<T>()) return own;
    for (Transform* child : transform.Children())
      if (T* found = child->Object().FindInTree<T>(includeInactive)) return found;
    return nullptr;
  }
  /// Appends every T on this object and below it to `out`.
  template <class T>
  void FindAllInTree(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !onInTree) return;
    for (const auto& c : components)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->IsDestroying()) out.push_back(found);
    for (Transform* child : transform.Children()) child->Object().FindAllInTree<T>(out, includeInactive);
  }
  /// The first T on this object or one of its ancestors.
  template <class T>
  T* FindUpward() const {
    for (const SceneObject* o = this; o; o = o->Parent())
      if (T* found = o->Find<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  /// True while the object sits in a tree marked for destruction (`Scene::Destroy` on
  /// it or an ancestor): it is gone at the end of the frame unless it is moved out
  /// of that tree first (see `SetParent`).
  bool IsDestroying() const { return destroying; }
  /// True when the object dies at the end of the frame wherever it is moved:
  /// `Scene::Destroy` was called on it itself, or its destruction is being carried out.
  bool IsDoomed() const { return destroyRequested || takingApart; }
  bool IsKeptAcrossLoads() const { return keptAcrossLoads; }

  /// Counts the ends of the object's uses: it goes up when the object is marked for
  /// destruction and when a pool takes it back. Work bound to the object (tweens) notes
  /// it when bound and stops as soon as it changes, so nothing bound to one use of a
  /// recycled object carries over to the next.
  std::uint32_t Generation() const { return generation; }
  /// Ends the current use of this object and of every object below it (see `Generation`).
  void NextGeneration();

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);

  Scene* scene;
  std::string name;
  Transform transform{*this};
  std::vector<std::unique_ptr<Component>> components;
  int layer = 0;
  bool switchedOn = true;
  bool onInTree = true;
  bool destroying = false;        // in a tree marked for destruction
  bool destroyRequested = false;  // marked itself: moving it does not save it
  bool takingApart = false;       // its destruction is being carried out
  bool childrenToSweep = false;   // some children were taken apart: unlinked at the end of the flush
  bool keptAcrossLoads = false;
  bool building = false;  // inside a template build: lifecycle calls wait for the end of it
  std::size_t slot = 0;   // place in the scene's object list
  std::uint32_t generation = 0;
};

}  // namespace engine
