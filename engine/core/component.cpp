/*
 * Gives a component its surroundings through its owning object, and ties its switch and its
 * routines to the scene, so `owner` must be set before these are called.
 */
#include "engine/core/component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Scene& Component::GetScene() const { return owner->GetScene(); }
Engine& Component::GetEngine() const { return owner->GetScene().GetEngine(); }
const std::string& Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool on) {
  // Setting the same value again must not reach the scene as a change.
  if (enabled == on) return;
  enabled = on;
  owner->GetScene().UpdateLive(*this);
}

bool Component::TakesPart() const {
  return enabled && owner->IsOnInTree() && !destroying && !owner->IsDestroying();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // `enabled` is not tested: a switched-off component on an active object can still start
  // routines.
  if (!owner->IsOnInTree() || destroying || owner->IsDestroying()) {
    Log::Error("a routine cannot start on '" + owner->Name() +
               "' while it is inactive or being destroyed; activate the object first");
    return {};
  }
  return owner->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutines() { owner->GetScene().Routines().StopAllOf(*this); }

}  // namespace engine
