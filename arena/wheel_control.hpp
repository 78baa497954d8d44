#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"

#include <glm/glm.hpp>

#include <vector>

/// Turns the wheels of a moving model as if they rolled over the ground: each frame the
/// wheels turn about their own x axis by the distance the model moved on the x–z plane,
/// one full turn per `velocity` units.
class WheelControl : public engine::Component {
 public:
  /// The wheel objects (children of the model, usually); gone ones are skipped.
  std::vector<engine::Ref<engine::SceneObject>> wheels;
  /// World units one full turn of a wheel covers.
  float velocity = 0.77f;

 protected:
  void Enabled() override;
  void Frame() override;

 private:
  engine::Transform* trans = nullptr;  // this object's own transform, which outlives the component
  glm::vec3 lastPos{0.0f};
};
