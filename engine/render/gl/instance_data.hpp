#pragma once

#include <glm/glm.hpp>

namespace engine {

/// What the scene shader reads per instance: where the object is drawn and its tint.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};
};

}  // namespace engine
