/*
 * Turns on depth-texture rendering for the camera found on its own object.
 */
#include "match/camera_setup.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"

void CameraSetup::Apply() {
  if (engine::Camera* camera = Object().Find<engine::Camera>()) camera->SetRendersDepthTexture(true);
}
