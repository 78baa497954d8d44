#include "arena/wheel_control.hpp"

#include "engine/core/transform.hpp"

#include <cmath>

void WheelControl::Enabled() {
  // Start from where the model is now: a model spawned far from where it was last
  // must not spin its wheels for the jump.
  trans = &GetTransform();
  lastPos = trans->Position();
}

void WheelControl::Frame() {
  if (!trans) trans = &GetTransform();
  const glm::vec3 pos = trans->Position();
  const float d = std::hypot(pos.x - lastPos.x, pos.z - lastPos.z);
  if (d > 0.001f && velocity != 0.0f) {
    const float degrees = d / velocity * 360.0f;
    const glm::quat turn = engine::QuatFromEuler(glm::vec3(degrees, 0.0f, 0.0f));
    for (const engine::Ref<engine::SceneObject>& ref : wheels)
      if (engine::SceneObject* wheel = ref.Get()) {
        engine::Transform& t = wheel->GetTransform();
        t.SetLocalRotation(t.LocalRotation() * turn);
      }
  }
  lastPos = pos;
}
