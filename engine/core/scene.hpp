#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/pose_history.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/scene_object.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Owns every object of the running game and walks them for the loop.
///
/// Changes made while the scene is being walked are safe: objects and components
/// made during a walk are first visited in the next one (after their `Started()`),
/// and `Destroy` only marks its target; the marked objects are taken apart at the
/// end of the frame (`FlushDestroys`), which is the one place memory is freed.
/// What is in a marked tree when it is taken apart dies with it: an object moved out
/// of it before then lives on, one moved in dies with it (see `SceneObject::SetParent`).
/// Loads, flushes and `DestroyAll` asked for during the frame (from game code, a
/// routine, a tween or a contact) wait for the end of the frame, so no walk ever sees
/// its list closed up or its objects freed under it.
class Scene {
 public:
  Scene(Engine& engine, const Clock& clock);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return *engine; }

  /// A new empty, active object under `parent` (nullptr: at the root), last in sibling order.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Builds `tpl` under `parent` and returns its root component. Throws
  /// std::invalid_argument for an empty template.
  template <class T>
  T& Create(const Template<T>& tpl, SceneObject* parent = nullptr) {
    if (!tpl.Valid()) throw std::invalid_argument("Scene::Create: the template is empty; give it a builder");
    SceneObject& root = CreateObject(tpl.Name(), parent);
    root.building = true;
    try {
      T& main = tpl.Build(root);
      FinishBuild(root);
      return main;
    } catch (...) {
      FinishBuild(root);
      Destroy(root);
      throw;
    }
  }

  /// Marks `object` and its subtree for destruction at the end of the frame. Its
  /// components stop taking part at once (`Disabled()`, routines stopped). `object`
  /// itself dies wherever it is moved afterwards (`IsDoomed`); its descendants die
  /// only if they are still in its tree at the end of the frame. Destroying twice
  /// does nothing. Linear in the number of objects marked in a frame.
  void Destroy(SceneObject& object);
  /// Marks one component for destruction at the end of the frame.
  void Destroy(Component& component);
  /// Destroys every object marked so far, and runs a requested scene load. Each
  /// object's `Destroyed()` calls come in the order the objects were marked; objects
  /// taken apart earlier in the same flush stay linked in the tree (marked, their
  /// `Ref`s already empty) until all are done, then go together. The loop
  /// calls it at the end of each frame; called during the frame (or from a
  /// `Destroyed()`) it only logs a warning: the end of the frame does the work.
  void FlushDestroys();
  /// Destroys every object now, kept ones included (end of the run). During the
  /// frame it only marks them all; they go at the end of the frame.
  void DestroyAll();

  /// The object (moved to the root) survives scene loads.
  void KeepAcrossLoads(SceneObject& object);
  /// At the end of the frame: destroys every root object not kept across loads, then
  /// calls `build` to make the new scene.
  void RequestLoad(std::function<void(Scene&)> build);
  /// The same, at once, between frames (start-up, tests). Asked for during the frame
  /// (a component, routine, tween or contact handler) it is logged as a warning and
  /// waits for the end of the frame, as `RequestLoad` does.
  void LoadNow(const std::function<void(Scene&)>& build);
  /// Readies the component list and the walk lists for `spare` components beyond those
  /// the scene holds, so that a scene which has made its objects ahead (a match after
  /// its prewarm) walks without new storage. Never shrinks.
  void ReserveWalks(std::size_t spare);

  /// The first live component of type T (only on active objects unless asked).
  template <class T>
  T* FindByType(bool includeInactive = false) const {
    for (Component* c : components)
      if (c && !c->destroying && !c->owner->destroying && (includeInactive || c->owner->IsOnInTree()))
        if (T* found = dynamic_cast<T*>(c)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllByType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components)
      if (c && !c->destroying && !c->owner->destroying && (includeInactive || c->owner->IsOnInTree()))
        if (T* found = dynamic_cast<T*>(c)) out.push_back(found);
    return out;
  }
  /// The first object with this name, active or not; nullptr when none.
  SceneObject* FindByName(std::string_view name) const;
  const std::vector<SceneObject*>& Roots() const { return roots; }
  std::size_t ObjectCount() const { return objects.size(); }

  RoutineScheduler& Routines() { return routines; }
  HandleTable& Handles() { return handles; }
  /// Poses of the objects drawn between physics steps (see `Transform::SetInterpolated`).
  PoseHistory& Poses() { return poses; }

  // The loop's side (see Engine::RunFrame for the order).
  /// The loop is inside a frame, before its end-of-frame destroys (true) or not.
  void SetInFrame(bool on) { inFrame = on; }
  void RunStarts();
  void RunPhysicsStep();
  void RunFrame();
  void RunAfterFrame();
  void RunDrawInterface();
  /// Tells every component taking part that the game went to or came back from the background.
  void BroadcastBackground(bool inBackground);

 private:
  friend class SceneObject;
  friend class Component;

  void FinishBuild(SceneObject& root);
  void OnAttached(Component& component);
  void UpdateLive(Component& component);
  void OnActiveChanged(SceneObject& object);
  void Reparent(SceneObject& object, SceneObject* newParent);
  void RemarkAfterMove(SceneObject& moved);
  bool DestroysPending() const { return destroyCursor < destroyQueue.size() || !componentDestroyQueue.empty(); }
  void TearDownQueued();
  void Load(const std::function<void(Scene&)>& build);
  void DestroyNow(SceneObject& root);
  void ReleaseTornDown();
  /// Loads and flushes must wait: the loop or a walk is under way, or a flush is.
  bool Busy() const { return inFrame || flushing || walking > 0; }
  void DestroyComponentNow(Component& component);
  void Walk(void (Component::*call)(), const char* what);
  /// `component` takes part and has started: the walks visit it from now on.
  void JoinWalks(Component& component);
  /// Before the outermost walk: drops what stopped taking part, merges what joined.
  void PrepareWalkList();
  void Call(Component& component, void (Component::*call)(), const char* what);
  void CompactComponents();
  static void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);

  // A list to collect a subtree into, lent for the length of one call and given back
  // for reuse, so building and tearing down trees mid-match does not reach the heap.
  // Calls nest (a Disabled() handler may destroy more), hence a stack of lists.
  class ScratchTree {
   public:
    explicit ScratchTree(Scene& scene);
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;
    std::vector<SceneObject*>& operator*() { return list; }
    std::vector<SceneObject*>* operator->() { return &list; }

   private:
    Scene& scene;
    std::vector<SceneObject*> list;
  };

  Engine* engine;
  HandleTable handles;
  RoutineScheduler routines;
  PoseHistory poses;  // before the objects: their transforms leave it as they go
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<SceneObject*> roots;
  std::vector<Component*> components;  // creation order; nullptr where one was removed
  std::vector<Component*> pendingStarts;
  // What the walks visit: places in `components`, ascending, of every component taking
  // part that has started (and of some that stopped since, dropped before the next
  // walk), so a walk costs what takes part, never the resting objects.
  std::vector<std::size_t> walkList;
  std::vector<std::size_t> walkJoining;  // joined between walks; merged before the next
  std::vector<std::size_t> walkMerged;   // scratch for the merge, swapped with walkList
  std::vector<std::size_t*> walkCursors; // the positions of the walks under way, innermost last
  bool walksStale = false;  // a listed component stopped taking part since the list was tidied
  std::vector<Ref<SceneObject>> destroyQueue;  // taken in order from destroyCursor; cleared after a flush
  std::size_t destroyCursor = 0;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<std::vector<SceneObject*>> spareTrees;  // lists given back by ScratchTree
  std::vector<SceneObject*> tornDown;      // taken apart in this flush; unlinked and freed together
  std::vector<SceneObject*> sweptParents;  // live parents of torn-down objects, swept once each
  std::vector<SceneObject*> tornRoots;     // torn-down objects that were roots
  std::vector<Transform*> tornChildren;    // torn-down objects under live parents
  std::function<void(Scene&)> pendingLoad;
  std::size_t removedComponents = 0;  // holes in `components`
  bool inFrame = false;   // the loop is walking: loads and flushes wait for the end of the frame
  bool flushing = false;  // FlushDestroys is under way
  int walking = 0;        // walks under way (Call catches, so the count always comes back)
};

}  // namespace engine
