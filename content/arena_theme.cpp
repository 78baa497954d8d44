/*
 * Colours an arena once as it starts, from the match mode held by the game manager. The backdrop
 * goes to both the arena's own camera and the shared game camera, whichever exist, and outside an
 * Event match nothing else changes.
 */
#include "content/arena_theme.hpp"

#include "engine/render/camera.hpp"
#include "match/camera_manager.hpp"
#include "match/game_manager.hpp"

namespace {

void Repaint(std::vector<engine::Ref<engine::MeshRenderer>>& renderers, const std::shared_ptr<engine::Material>& look) {
  for (auto& renderer : renderers)
    if (engine::MeshRenderer* r = renderer.Get()) r->SetCommonMaterial(look);
}

}  // namespace

void ArenaTheme::Started() {
  const GameManager* gm = GameManager::I();
  // With no game manager, the arena is treated as a non-event one.
  const bool event = gm && gm->Mode == GameMode::Event;
  const engine::Color around = event ? eventBackdrop : backdrop;
  if (engine::Camera* own = camera.Get()) own->SetBackdropColor(around);
  if (CameraManager* cameras = CameraManager::I())
    if (engine::Camera* cam = cameras->basicGameCam.Get()) cam->SetBackdropColor(around);
  if (!event) return;
  if (engine::MeshRenderer* f = floor.Get()) f->SetCommonMaterial(eventFloor);
  if (engine::MeshRenderer* land = surroundings.Get()) land->SetCommonMaterial(eventSurroundings);
  Repaint(walls, eventWall);
  Repaint(caps, eventCap);
  Repaint(obstacles, eventObstacle);
}
