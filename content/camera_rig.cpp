/*
 * Builds one object tree holding the camera manager, the home camera and the shared game camera.
 * Both cameras are made first, then the manager is added to the same root and given their
 * addresses, so it is fully wired when Create returns.
 */
#include "content/camera_rig.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "match/camera_manager.hpp"
#include "match/camera_setup.hpp"

#include <glm/glm.hpp>

namespace {

constexpr glm::vec3 HOME_POSITION{0.0f, 6.0f, -9.0f};
constexpr glm::vec3 HOME_LOOK_AT{0.0f, 1.0f, 0.0f};
// Together with the look-at point, this drops 13.5 units over 7 forward, a view about 63 degrees
// below the horizon.
constexpr glm::vec3 GAME_OFFSET{0.0f, 13.5f, -6.0f};
constexpr glm::vec3 GAME_LOOK_AT{0.0f, 0.0f, 1.0f};
constexpr float GAME_FIELD_OF_VIEW = 50.0f;

engine::Camera& AddCamera(engine::SceneObject& parent, const char* name, glm::vec3 at, glm::vec3 lookAt) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(at);
  // Needs the position set first, as the aim is taken from there.
  object.GetTransform().LookAt(lookAt);
  engine::Camera& camera = object.Add<engine::Camera>();
  object.Add<CameraSetup>();
  return camera;
}

}  // namespace

CameraManager& CameraRig::Create(engine::Scene& scene) {
  engine::SceneObject& root = scene.CreateObject("CameraManager");
  root.Add<Photographer>();
  engine::Camera& home = AddCamera(root, "HomeCam", HOME_POSITION, HOME_LOOK_AT);
  engine::Camera& game = AddCamera(root, "BasicGameCam", GAME_OFFSET, GAME_LOOK_AT);
  game.SetFieldOfView(GAME_FIELD_OF_VIEW);
  game.SetOn(false);
  CameraManager& manager = root.Add<CameraManager>();
  manager.homeCam = &home;
  manager.basicGameCam = &game;
  return manager;
}
