/*
 * Keeps one marker aimed at a boss. `SetTarget` supplies the boss and runs `AfterFrame` at once;
 * from then on `AfterFrame` projects the boss to the screen, asks `PlaceMarker` for a placement
 * and applies it to arrow, icon and marker. When the boss is missing or off, the marker removes
 * itself.
 */
#include "ui/hud/big_cube_boss_warning.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "ui/hud/screen_marker.hpp"

namespace {
constexpr MarkerMargins BOSS_MARGINS{100.0f, 300.0f, 100.0f};
}

void BigCubeBossWarning::Created() {
  halfScreen = glm::vec3(engine::Screen::Of(GetEngine()).Size() * 0.5f, 0.0f);
}

void BigCubeBossWarning::SetTarget(engine::SceneObject& boss) {
  target = &boss;
  // Measured again because a marker reused from the pool may have been created under another
  // screen size.
  halfScreen = glm::vec3(engine::Screen::Of(GetEngine()).Size() * 0.5f, 0.0f);
  AfterFrame();
}

bool BigCubeBossWarning::Pointing() const {
  const engine::SceneObject* a = arrow.Get();
  return a && a->IsOn();
}

void BigCubeBossWarning::Remove() {
  // Markers come from the pool; one built otherwise is destroyed.
  if (!engine::ObjectPool::Of(GetEngine()).Despawn(Object())) GetEngine().GetScene().Destroy(Object());
}

void BigCubeBossWarning::Disabled() {
  target = {};
}

void BigCubeBossWarning::AfterFrame() {
  // With no live target the marker removes itself, so `SetTarget` has to follow a spawn before the
  // next `AfterFrame`.
  const engine::SceneObject* boss = target.Get();
  if (!boss || !boss->IsOnInTree()) {
    Remove();
    return;
  }
  const engine::Camera* cam = GameCamera();
  if (!cam) return;
  const MarkerPlacement place =
      PlaceMarker(cam->WorldToScreen(boss->GetTransform().DrawnPosition()), glm::vec2(halfScreen) * 2.0f,
                  BOSS_MARGINS.ScaledTo(glm::vec2(halfScreen) * 2.0f));
  // A kept placement leaves arrow, icon and position as they were last set.
  if (place.keep) return;
  if (engine::SceneObject* a = arrow.Get()) {
    a->SetOn(!place.onScreen);
    a->GetTransform().SetLocalAngles({0.0f, 0.0f, place.arrowDegrees});
  }
  if (engine::SceneObject* i = icon.Get()) i->SetOn(!place.onScreen);
  GetTransform().SetPosition({place.position, 0.0f});
}
