#pragma once

#include "engine/core/contact.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

#include <cstddef>
#include <string>

namespace engine {

class Engine;
class Scene;
class SceneObject;
class Transform;

/// Behaviour attached to a `SceneObject`, which owns it. The engine calls, in order:
/// `Created()` once the object (and, for a template, its whole tree) exists;
/// `Enabled()` / `Disabled()` each time the component starts or stops taking part
/// (its object active in the hierarchy and the component enabled); `Started()` once,
/// before its first `Frame()` or `PhysicsStep()`; then `PhysicsStep()` on every physics
/// step, `Frame()` on every frame, `AfterFrame()` after the frame's movement and
/// tweens, `DrawInterface()` when the interface is drawn; and `Destroyed()` last.
/// Contacts arrive through `ContactBegin` / `ContactStay` after the physics step, and
/// `WentToBackground()` / `CameToForeground()` when the platform says so.
/// An exception thrown from any of these is logged and the loop goes on.
class Component : public Handled {
 public:
  Component() = default;
  virtual ~Component() = default;

  SceneObject& Object() const { return *owner; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Engine& GetEngine() const;
  const std::string& Name() const;

  /// The component's own switch; it takes part only while its object is active too.
  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool on);
  /// Enabled, its object active in the hierarchy, and neither it nor its object
  /// marked for destruction (an object moved out of a dying tree takes part again).
  bool TakesPart() const;
  /// True from `Destroy` until the end of the frame, when it is gone.
  bool IsDestroying() const { return destroying; }

  /// Starts a routine owned by this component. It runs at once up to its first wait.
  /// It stops when stopped through the handle, or when the object is deactivated or
  /// destroyed. On an inactive object nothing starts: an error is logged and the
  /// handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops every routine this component owns.
  void StopRoutines();

  /// Physics contacts of this object's colliders, delivered after the step, so the
  /// handler may destroy, spawn and re-parent freely.
  virtual void ContactBegin(const Contact&) {}
  virtual void ContactStay(const Contact&) {}

 protected:
  virtual void Created() {}
  virtual void Enabled() {}
  virtual void Disabled() {}
  virtual void Started() {}
  virtual void Frame() {}
  virtual void PhysicsStep() {}
  virtual void AfterFrame() {}
  virtual void DrawInterface() {}
  virtual void Destroyed() {}
  /// The game went to the background (another app in front, screen off) or came back;
  /// see `Engine::EnterBackground`. Only components taking part hear it.
  virtual void WentToBackground() {}
  virtual void CameToForeground() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class RoutineScheduler;
  SceneObject* owner = nullptr;
  std::size_t routineCount = 0;
  std::size_t sceneIndex = 0;  // place in the scene's list of components
  bool enabled = true;
  bool created = false;
  bool live = false;       // Enabled() was called and Disabled() not since
  bool started = false;
  bool startQueued = false;
  bool destroying = false;
  bool destroyedCalled = false;
  bool walkListed = false;  // in the scene's list of components its walks visit
};


}  // namespace engine
