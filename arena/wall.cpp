/*
 * Checks a wall's layer when it is created and corrects a wrong one with a logged error, not an
 * exception.
 */
#include "arena/wall.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include <string>

void Wall::Created() {
  engine::SceneObject& object = Object();
  if (object.Layer() == LAYER_MASK_INDEX) return;
  engine::Log::Error("Incorrect wall layer " + object.Name() + " = " + std::to_string(object.Layer()));
  object.SetLayer(LAYER_MASK_INDEX);
}
