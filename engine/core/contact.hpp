#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Component;
class SceneObject;

/// One touch between two colliders, as handed to `Component::ContactBegin` and
/// `Component::ContactStay` after a physics step. The pointers are valid for the
/// duration of the call only: keep a `Ref` to hold on to anything.
struct Contact {
  SceneObject* other = nullptr;       ///< the object touched
  Component* otherCollider = nullptr; ///< its collider component
  Component* ownCollider = nullptr;   ///< the collider of the receiving object that touched
  bool isTrigger = false;             ///< either collider is a trigger (no pushing)
  glm::vec3 point{0.0f};              ///< a world point of the touch (y = 0), when known
  glm::vec3 normal{0.0f};             ///< from the receiver towards the other, when known
};

}  // namespace engine
