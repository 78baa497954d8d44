#include "arena/self_rotate.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"

void SelfRotate::Frame() {
  engine::Transform& transform = GetTransform();
  const float seconds = GetEngine().GetClock().TickSeconds();
  // Right-multiplied: the turn is about the object's own axes.
  transform.SetLocalRotation(transform.LocalRotation() * engine::QuatFromEuler(velocity * seconds));
}
