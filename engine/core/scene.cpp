#include "engine/core/scene.hpp"

#include "engine/core/log.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& owner, const Clock& clock) : engine(&owner), routines(clock) {
  walkCursors.reserve(8);
  // A destroy during play (a tutorial that removes itself mid-match) finds its lists ready.
  constexpr std::size_t DESTROY_ROOM = 64;
  destroyQueue.reserve(DESTROY_ROOM);
  tornDown.reserve(DESTROY_ROOM);
  sweptParents.reserve(DESTROY_ROOM);
  tornRoots.reserve(DESTROY_ROOM);
  tornChildren.reserve(DESTROY_ROOM);
  spareTrees.emplace_back().reserve(DESTROY_ROOM);
}

// Tears down here, while the members still exist: Destroyed() handlers and the teardown itself use
// the handle table and the routine scheduler.
Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *object;
  handles.Register(o);
  o.slot = objects.size();
  objects.push_back(std::move(object));
  if (parent) {
    o.transform.parent = &parent->transform;
    parent->transform.children.push_back(&o.transform);
    o.onInTree = parent->onInTree;
    o.building = parent->building;
    o.destroying = parent->destroying;  // made in a dying tree: dies with it
  } else {
    roots.push_back(&o);
  }
  if (parent && parent->takingApart) Destroy(o);  // its tree is going now: so is it
  return o;
}

Scene::ScratchTree::ScratchTree(Scene& owner) : scene(owner) {
  if (!scene.spareTrees.empty()) {
    list = std::move(scene.spareTrees.back());
    scene.spareTrees.pop_back();
  }
  list.clear();
}

Scene::ScratchTree::~ScratchTree() {
  list.clear();
  scene.spareTrees.push_back(std::move(list));  // capacity kept for the next call
}

// Sends Created() to the whole tree in one pass and lets UpdateLive send Enabled() in a later one,
// so parts of a template can rely on each other when enabled. A component attached by a Created()
// handler gets its calls at once from OnAttached, and its `created` flag keeps it from being told
// twice.
void Scene::FinishBuild(SceneObject& root) {
  ScratchTree scratch(*this);
  std::vector<SceneObject*>& tree = *scratch;
  CollectSubtree(root, tree);
  for (SceneObject* o : tree) o->building = false;
  for (SceneObject* o : tree)
    for (std::size_t i = 0; i < o->components.size(); ++i) {
      Component& c = *o->components[i];
      if (!c.created) {
        c.created = true;
        Call(c, &Component::Created, "Created");
      }
    }
  for (SceneObject* o : tree)
    for (std::size_t i = 0; i < o->components.size(); ++i) UpdateLive(*o->components[i]);
}

void Scene::OnAttached(Component& c) {
  handles.Register(c);
  c.sceneIndex = components.size();
  components.push_back(&c);
  if (c.owner->building) return;  // the template build finishes the lifecycle
  c.created = true;
  Call(c, &Component::Created, "Created");
  UpdateLive(c);
}

void Scene::UpdateLive(Component& c) {
  const bool want = c.created && c.enabled && !c.destroying && !c.owner->building && !c.owner->destroying &&
                    c.owner->onInTree;
  if (want == c.live) return;
  c.live = want;
  if (want) {
    if (!c.started && !c.startQueued) {
      c.startQueued = true;
      pendingStarts.push_back(&c);
    }
    if (c.started) JoinWalks(c);
    Call(c, &Component::Enabled, "Enabled");
  } else {
    if (c.walkListed) walksStale = true;  // dropped from the walks before the next one
    Call(c, &Component::Disabled, "Disabled");
  }
}

void Scene::OnActiveChanged(SceneObject& o) {
  o.transform.FollowActive(o.onInTree);
  for (std::size_t i = 0; i < o.components.size(); ++i) {
    Component& c = *o.components[i];
    UpdateLive(c);
    if (!o.onInTree) routines.StopAllOf(c);
  }
}

void Scene::Reparent(SceneObject& o, SceneObject* newParent) {
  if (Transform* old = o.transform.parent) {
    std::erase(old->children, &o.transform);
  } else {
    std::erase(roots, &o);
  }
  o.transform.parent = newParent ? &newParent->transform : nullptr;
  if (newParent)
    newParent->transform.children.push_back(&o.transform);
  else
    roots.push_back(&o);
}

void Scene::Destroy(SceneObject& object) {
  if (object.IsDoomed()) return;
  object.destroyRequested = true;
  destroyQueue.emplace_back(object);
  ScratchTree scratch(*this);  // its own list: Disabled() below may destroy more
  std::vector<SceneObject*>& tree = *scratch;
  CollectSubtree(object, tree);
  // The whole tree is marked before any handler runs, so a Disabled() that hands a
  // child on (back to the pool) takes it out of a tree that is already marked.
  // What is bound to an object (tweens) ends at the mark, not at the end of the frame.
  for (SceneObject* o : tree) {
    o->destroying = true;
    ++o->generation;
  }
  for (SceneObject* o : tree) {
    if (!o->destroying) continue;  // moved out by a handler: RemarkAfterMove dealt with it
    for (std::size_t i = 0; i < o->components.size(); ++i) {  // Disabled() may add components
      UpdateLive(*o->components[i]);
      routines.StopAllOf(*o->components[i]);  // a dying object's routines never resume
    }
  }
}

void Scene::RemarkAfterMove(SceneObject& moved) {
  const SceneObject* parent = moved.Parent();
  if (parent && parent->takingApart) {  // into a tree being taken apart: it goes too
    Destroy(moved);
    return;
  }
  const bool dying = moved.destroyRequested || (parent && parent->destroying);
  if (dying == moved.destroying) return;  // its descendants follow it already
  ScratchTree scratch(*this);
  std::vector<SceneObject*>& tree = *scratch;
  CollectSubtree(moved, tree);
  ScratchTree changedScratch(*this);
  std::vector<SceneObject*>& changed = *changedScratch;
  for (SceneObject* o : tree) {  // parents come before their children
    const bool now = o == &moved ? dying : o->destroyRequested || o->Parent()->destroying;
    if (now == o->destroying) continue;
    o->destroying = now;
    changed.push_back(o);
  }
  for (SceneObject* o : changed) {
    if (o->destroying) ++o->generation;  // moved into a dying tree: its tweens end now too
    for (std::size_t i = 0; i < o->components.size(); ++i) {
      UpdateLive(*o->components[i]);
      if (o->destroying) routines.StopAllOf(*o->components[i]);
    }
  }
}

void Scene::Destroy(Component& component) {
  if (component.destroying) return;
  component.destroying = true;
  UpdateLive(component);
  routines.StopAllOf(component);
  componentDestroyQueue.emplace_back(component);
}

void Scene::FlushDestroys() {
  if (flushing) return;  // from a Destroyed(): the flush under way takes what it asks for
  if (inFrame || walking > 0) {
    Log::Warning("Scene::FlushDestroys was called during the frame; the destroys wait for the end of the frame");
    return;
  }
  flushing = true;
  try {
    while (DestroysPending() || pendingLoad) {
      TearDownQueued();
      if (pendingLoad) {
        auto build = std::move(pendingLoad);
        pendingLoad = nullptr;
        Load(build);
      }
    }
  } catch (...) {
    flushing = false;
    throw;
  }
  flushing = false;
  destroyQueue.clear();
  destroyCursor = 0;
  // Walks skip the holes, so the list is closed up only once they are many, and
  // only here, where no walk is under way.
  if (removedComponents > 64 && removedComponents * 8 > components.size()) CompactComponents();
}

void Scene::TearDownQueued() {
  while (DestroysPending()) {
    // Taking apart may destroy more (from Destroyed()), which joins the queues.
    if (!componentDestroyQueue.empty()) {
      Ref<Component> ref = componentDestroyQueue.back();
      componentDestroyQueue.pop_back();
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
      continue;
    }
    const Ref<SceneObject> ref = destroyQueue[destroyCursor++];  // a copy: the queue may grow
    if (SceneObject* o = ref.Get()) DestroyNow(*o);
  }
  ReleaseTornDown();
}

void Scene::DestroyNow(SceneObject& root) {
  ScratchTree scratch(*this);
  std::vector<SceneObject*>& tree = *scratch;
  // Destroyed() may add objects or components to the dying tree; each pass tears down
  // what the one before found, until a pass finds nothing new, so everything that was
  // told Created() is also told Destroyed().
  for (bool more = true; more;) {
    more = false;
    tree.clear();
    CollectSubtree(root, tree);
    for (SceneObject* o : tree) {
      o->destroying = true;
      o->takingApart = true;  // no handler may move it out of the tree any more
      for (std::size_t i = 0; i < o->components.size(); ++i) {
        UpdateLive(*o->components[i]);
        routines.StopAllOf(*o->components[i]);
      }
    }
    for (SceneObject* o : tree)
      for (std::size_t i = 0; i < o->components.size(); ++i) {
        Component& c = *o->components[i];
        if (c.destroyedCalled) continue;
        c.destroyedCalled = true;
        more = true;
        if (c.created) Call(c, &Component::Destroyed, "Destroyed");
        routines.StopAllOf(c);  // a routine started from Destroyed() does not outlive its owner
      }
  }
  // Refs die now; the links and the memory go for the whole flush at once
  // (ReleaseTornDown), so taking many objects apart costs the same per object.
  for (SceneObject* o : tree) {
    if (!o->Table()) continue;  // taken apart earlier in this flush, still linked
    for (auto& c : o->components) {
      routines.StopAllOf(*c);
      handles.Unregister(*c);
      components[c->sceneIndex] = nullptr;
      ++removedComponents;
    }
    handles.Unregister(*o);
    tornDown.push_back(o);
  }
}

void Scene::ReleaseTornDown() {
  if (tornDown.empty()) return;
  // Only the tops of the torn trees are linked to live lists. They are found again by
  // address (sorted, searched), never by reading each listed object: a sweep of a
  // long list stays a pass over pointers.
  for (SceneObject* o : tornDown) {
    SceneObject* parent = o->Parent();
    if (!parent) {
      tornRoots.push_back(o);
    } else if (!parent->takingApart) {
      tornChildren.push_back(&o->transform);
      if (!parent->childrenToSweep) {
        parent->childrenToSweep = true;
        sweptParents.push_back(parent);
      }
    }
  }
  std::sort(tornRoots.begin(), tornRoots.end());
  std::sort(tornChildren.begin(), tornChildren.end());
  const auto tornChild = [this](Transform* t) {
    return std::binary_search(tornChildren.begin(), tornChildren.end(), t);
  };
  for (SceneObject* parent : sweptParents) {
    if (tornChildren.size() == 1)  // the common case: one tree under a live parent
      std::erase(parent->transform.children, tornChildren.front());
    else
      std::erase_if(parent->transform.children, tornChild);
    parent->childrenToSweep = false;
  }
  if (tornRoots.size() == 1)
    std::erase(roots, tornRoots.front());
  else if (!tornRoots.empty())
    std::erase_if(roots, [this](SceneObject* o) { return std::binary_search(tornRoots.begin(), tornRoots.end(), o); });
  std::erase_if(pendingStarts, [](const Component* c) { return c->owner->takingApart; });
  for (SceneObject* o : tornDown) {
    const std::size_t slot = o->slot;
    if (slot != objects.size() - 1) {
      std::swap(objects[slot], objects.back());
      objects[slot]->slot = slot;
    }
    objects.pop_back();  // frees the object and its components
  }
  tornDown.clear();
  tornRoots.clear();
  tornChildren.clear();
  sweptParents.clear();
}

void Scene::DestroyComponentNow(Component& c) {
  routines.StopAllOf(c);
  c.destroyedCalled = true;
  if (c.created) Call(c, &Component::Destroyed, "Destroyed");
  routines.StopAllOf(c);
  handles.Unregister(c);
  if (c.startQueued) std::erase(pendingStarts, &c);
  components[c.sceneIndex] = nullptr;
  ++removedComponents;
  auto& list = c.owner->components;
  // Frees the component, so it comes last; `c` dangles from here on.
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void Scene::DestroyAll() {
  pendingLoad = nullptr;
  if (Busy()) {  // only marked now: the end of the frame takes them apart
    const std::vector<SceneObject*> doomed = roots;
    for (SceneObject* root : doomed) Destroy(*root);
    return;
  }
  while (!roots.empty()) {
    const std::vector<SceneObject*> doomed = roots;  // Disabled() handlers may add or move roots
    for (SceneObject* root : doomed) Destroy(*root);
    FlushDestroys();
  }
}

void Scene::KeepAcrossLoads(SceneObject& object) {
  // LoadNow reads the flag on root objects only, so the object has to be a root; its subtree
  // survives with it.
  if (object.Parent()) object.SetParent(nullptr);
  object.keptAcrossLoads = true;
}

// A second request before the next flush replaces the first.
void Scene::RequestLoad(std::function<void(Scene&)> build) { pendingLoad = std::move(build); }

void Scene::LoadNow(const std::function<void(Scene&)>& build) {
  pendingLoad = build ? build : std::function<void(Scene&)>([](Scene&) {});
  if (Busy()) {
    Log::Warning("Scene::LoadNow was called during the frame; the load waits for the end of the frame "
                 "(use RequestLoad there)");
    return;
  }
  FlushDestroys();
}

// Inside FlushDestroys: takes the old scene apart, then builds the new one.
void Scene::Load(const std::function<void(Scene&)>& build) {
  std::vector<SceneObject*> doomed;
  for (SceneObject* root : roots)
    if (!root->keptAcrossLoads) doomed.push_back(root);
  for (SceneObject* root : doomed) Destroy(*root);
  TearDownQueued();
  if (build) build(*this);
}

// Searches in storage order, which DestroyNow changes when it fills gaps, so among objects of the
// same name the result need not be the oldest.
SceneObject* Scene::FindByName(std::string_view name) const {
  for (const auto& o : objects)
    if (o->name == name && !o->destroying) return o.get();
  return nullptr;
}

void Scene::RunStarts() {
  ++walking;
  for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* c = pendingStarts[i];
    if (c->started || !c->live) continue;
    c->started = true;
    JoinWalks(*c);
    Call(*c, &Component::Started, "Started");
  }
  --walking;
  // Started ones leave the queue, and so do ones switched off before their start (a
  // pooled instance spawned and handed back at once): they are queued again when they
  // take part again, so the queue never holds resting objects.
  std::erase_if(pendingStarts, [](Component* c) {
    if (!c->started && c->live) return false;
    c->startQueued = false;
    return true;
  });
}

void Scene::Walk(void (Component::*call)(), const char* what) {
  ++walking;  // also between frames (background changes): no load may close the list up under us
  if (walkCursors.empty()) PrepareWalkList();
  const std::size_t count = components.size();  // made during the walk: visited next time
  // A component that joins during the walk is put in its place at once (see JoinWalks),
  // so the walk visits it if it comes later in creation order, as a walk over every
  // component would.
  std::size_t at = 0;
  walkCursors.push_back(&at);
  for (; at < walkList.size(); ++at) {
    const std::size_t index = walkList[at];
    if (index >= count) break;  // ascending: the rest were made during the walk
    Component* c = components[index];
    if (c && c->live && c->started) Call(*c, call, what);
  }
  walkCursors.pop_back();
  --walking;
}

void Scene::JoinWalks(Component& c) {
  if (c.walkListed) return;
  c.walkListed = true;
  if (walkCursors.empty()) {
    walkJoining.push_back(c.sceneIndex);
    return;
  }
  const auto place = std::lower_bound(walkList.begin(), walkList.end(), c.sceneIndex);
  const auto offset = static_cast<std::size_t>(place - walkList.begin());
  walkList.insert(place, c.sceneIndex);
  for (std::size_t* cursor : walkCursors)
    if (offset <= *cursor) ++*cursor;  // it went in before (or at) what that walk visits now
}

void Scene::PrepareWalkList() {
  const auto keep = [this](std::size_t index) {
    Component* c = components[index];
    if (!c) return false;  // destroyed
    if (c->live && c->started) return true;
    c->walkListed = false;
    return false;
  };
  if (walksStale) {  // something listed stopped taking part since the list was tidied
    walksStale = false;
    std::erase_if(walkList, [&keep](std::size_t index) { return !keep(index); });
  }
  if (walkJoining.empty()) return;
  std::erase_if(walkJoining, [&keep](std::size_t index) { return !keep(index); });
  std::sort(walkJoining.begin(), walkJoining.end());
  walkMerged.resize(walkList.size() + walkJoining.size());
  std::merge(walkList.begin(), walkList.end(), walkJoining.begin(), walkJoining.end(), walkMerged.begin());
  walkList.swap(walkMerged);
  walkJoining.clear();
}

void Scene::ReserveWalks(std::size_t spare) {
  const std::size_t room = components.size() + spare;
  components.reserve(room);
  walkList.reserve(room);
  walkJoining.reserve(room);
  walkMerged.reserve(room);
}

void Scene::RunPhysicsStep() { Walk(&Component::PhysicsStep, "PhysicsStep"); }
void Scene::RunFrame() { Walk(&Component::Frame, "Frame"); }
void Scene::RunAfterFrame() { Walk(&Component::AfterFrame, "AfterFrame"); }
void Scene::RunDrawInterface() { Walk(&Component::DrawInterface, "DrawInterface"); }
void Scene::BroadcastBackground(bool inBackground) {
  if (inBackground)
    Walk(&Component::WentToBackground, "WentToBackground");
  else
    Walk(&Component::CameToForeground, "CameToForeground");
}

// A throwing handler is logged and ends only its own call; without this, one exception would cut a
// walk or a teardown off halfway.
void Scene::Call(Component& c, void (Component::*call)(), const char* what) {
  try {
    (c.*call)();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(what) + " of '" + c.owner->name + "'");
  } catch (...) {
    Log::Write(LogLevel::Exception, std::string(what) + " of '" + c.owner->name + "': unknown exception");
  }
}

void Scene::CompactComponents() {
  std::erase(components, nullptr);
  walkList.clear();
  walkJoining.clear();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    c.sceneIndex = i;
    if (!c.walkListed) continue;
    if (c.live && c.started)
      walkList.push_back(i);
    else
      c.walkListed = false;
  }
  removedComponents = 0;
  walksStale = false;
}

// Uses `out` as its own work queue, so parents come before their children: A with children B and
// C, and D under B, gives A, B, C, D.
void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (std::size_t i = out.size() - 1; i < out.size(); ++i)
    for (Transform* child : out[i]->transform.children) out.push_back(&child->Object());
}

}  // namespace engine
