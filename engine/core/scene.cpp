#include "engine/core/scene.hpp"

#include "engine/core/log.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& owner, const Clock& clock) : engine(&owner), routines(clock) {}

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
  } else {
    roots.push_back(&o);
  }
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
    Call(c, &Component::Enabled, "Enabled");
  } else {
    Call(c, &Component::Disabled, "Disabled");
  }
}

void Scene::OnActiveChanged(SceneObject& o) {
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
  if (object.destroying) return;
  ScratchTree scratch(*this);  // its own list: Disabled() below may destroy more
  std::vector<SceneObject*>& tree = *scratch;
  CollectSubtree(object, tree);
  for (SceneObject* o : tree) {
    o->destroying = true;
    ++o->generation;  // what is bound to the object ends at the mark, not at the end of the frame
    for (std::size_t i = 0; i < o->components.size(); ++i) {  // Disabled() may add components
      UpdateLive(*o->components[i]);
      routines.StopAllOf(*o->components[i]);  // a dying object's routines never resume
    }
  }
  destroyQueue.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroying) return;
  component.destroying = true;
  UpdateLive(component);
  routines.StopAllOf(component);
  componentDestroyQueue.emplace_back(component);
}

void Scene::FlushDestroys() {
  while (!destroyQueue.empty() || !componentDestroyQueue.empty() || pendingLoad) {
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
      // Taking apart may destroy more (from Destroyed()); pop one at a time.
      if (!componentDestroyQueue.empty()) {
        Ref<Component> ref = componentDestroyQueue.back();
        componentDestroyQueue.pop_back();
        if (Component* c = ref.Get()) DestroyComponentNow(*c);
        continue;
      }
      Ref<SceneObject> ref = destroyQueue.front();
      destroyQueue.erase(destroyQueue.begin());
      if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    if (pendingLoad) {
      auto build = std::move(pendingLoad);
      pendingLoad = nullptr;
      LoadNow(build);
    }
  }
  // Walks skip the holes, so the list is closed up only once they are many.
  if (removedComponents > 64 && removedComponents * 8 > components.size()) CompactComponents();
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
  if (Transform* parent = root.transform.parent)
    std::erase(parent->children, &root.transform);
  else
    std::erase(roots, &root);
  for (SceneObject* o : tree) {
    for (auto& c : o->components) {
      routines.StopAllOf(*c);
      handles.Unregister(*c);
      if (c->startQueued) std::erase(pendingStarts, c.get());
      components[c->sceneIndex] = nullptr;
      ++removedComponents;
    }
    handles.Unregister(*o);
  }
  for (SceneObject* o : tree) {
    const std::size_t slot = o->slot;
    if (slot != objects.size() - 1) {
      std::swap(objects[slot], objects.back());
      objects[slot]->slot = slot;
    }
    objects.pop_back();  // frees the object and its components
  }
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
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void Scene::DestroyAll() {
  pendingLoad = nullptr;
  while (!roots.empty()) {
    const std::vector<SceneObject*> doomed = roots;  // Disabled() handlers may add or move roots
    for (SceneObject* root : doomed) Destroy(*root);
    FlushDestroys();
  }
}

void Scene::KeepAcrossLoads(SceneObject& object) {
  if (object.Parent()) object.SetParent(nullptr);
  object.keptAcrossLoads = true;
}

void Scene::RequestLoad(std::function<void(Scene&)> build) { pendingLoad = std::move(build); }

void Scene::LoadNow(const std::function<void(Scene&)>& build) {
  std::vector<SceneObject*> doomed;
  for (SceneObject* root : roots)
    if (!root->keptAcrossLoads) doomed.push_back(root);
  for (SceneObject* root : doomed) Destroy(*root);
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    auto load = std::move(pendingLoad);
    pendingLoad = nullptr;
    FlushDestroys();
    pendingLoad = std::move(load);
  }
  if (build) build(*this);
}

SceneObject* Scene::FindByName(std::string_view name) const {
  for (const auto& o : objects)
    if (o->name == name && !o->destroying) return o.get();
  return nullptr;
}

void Scene::RunStarts() {
  for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* c = pendingStarts[i];
    if (c->started || !c->live) continue;
    c->started = true;
    Call(*c, &Component::Started, "Started");
  }
  std::erase_if(pendingStarts, [](Component* c) {
    if (!c->started) return false;
    c->startQueued = false;
    return true;
  });
}

void Scene::Walk(void (Component::*call)(), const char* what) {
  const std::size_t count = components.size();  // made during the walk: visited next time
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c && c->live && c->started) Call(*c, call, what);
  }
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
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->sceneIndex = i;
  removedComponents = 0;
}

void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (std::size_t i = out.size() - 1; i < out.size(); ++i)
    for (Transform* child : out[i]->transform.children) out.push_back(&child->Object());
}

}  // namespace engine
