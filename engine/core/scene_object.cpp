/*
 * Keeps the object tree, whose links live in the transforms, in step with the scene's lifecycle
 * calls. Both a switch and a move end in `RefreshActive`, which works out the cached `onInTree`
 * from the top down and tells the scene of each object that flipped.
 */
#include "engine/core/scene_object.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene& owner, std::string objectName) : scene(&owner), name(std::move(objectName)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
  return transform.Parent() ? &transform.Parent()->Object() : nullptr;
}

SceneObject* SceneObject::Child(std::size_t index) const {
  Transform* child = transform.Child(index);
  return child ? &child->Object() : nullptr;
}

void SceneObject::NextGeneration() {
  ++generation;
  for (Transform* child : transform.children) child->Object().NextGeneration();
}

void SceneObject::SetOn(bool on) {
  if (switchedOn == on) return;
  switchedOn = on;
  RefreshActive(Parent() ? Parent()->onInTree : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && switchedOn;
  // An unchanged result ends the descent, since the flags below depend on this one. Switching on
  // an object under an inactive parent stops here: `switchedOn` is true, `onInTree` stays false.
  if (now == onInTree) return;
  onInTree = now;
  scene->OnActiveChanged(*this);
  // Handlers may move a child away (back to the pool) or add one: go by index and step
  // on only when the child is still where it was.
  auto& children = transform.children;
  for (std::size_t i = 0; i < children.size();) {
    Transform* child = children[i];
    child->Object().RefreshActive(now);
    if (i < children.size() && children[i] == child) ++i;
  }
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == Parent()) return;
  if (newParent && newParent->transform.IsChildOf(transform)) {
    Log::Error("cannot put '" + name + "' under '" + newParent->name + "': that is its own descendant");
    return;
  }
  // Read before `Reparent`, because world values come from the chain of parents that it changes.
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();
  const glm::vec3 scale = transform.WorldScale();
  scene->Reparent(*this, newParent);
  if (keepWorld) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    const glm::vec3 parentScale = newParent ? newParent->transform.WorldScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 becomes local 3. An axis where the parent's scale is
    // 0 takes the world value undivided.
    transform.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                             parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                             parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
  }
  RefreshActive(newParent ? newParent->onInTree : true);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->owner = this;
  // Taken before the move below empties `component`. The scene is told last, when the owner is set
  // and the list holds the component.
  Component& c = *component;
  components.push_back(std::move(component));
  scene->OnAttached(c);
}

}  // namespace engine
