#include "match/camera_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_system.hpp"
#include "profile/accessibility_settings.hpp"

void CameraManager::Started() {
  const engine::Camera* basic = basicGameCam.Get();
  if (!basic) {
    engine::Log::Error("CameraManager: no basic game camera");
    return;
  }
  startFieldOfView = basic->FieldOfView();
  startOffset = basic->GetTransform().Position();
}

void CameraManager::AfterFrame() {
  StepSize();
  engine::Camera* cam = gameCam.Get();
  const engine::SceneObject* followed = target.Get();
  // Where the target is drawn this frame, between its last two steps: the camera then
  // moves as smoothly as what it follows.
  if (cam && followed) cam->GetTransform().SetPosition(followed->GetTransform().DrawnPosition() + startOffset);
}

void CameraManager::SwitchGameCam(engine::Camera* customCamera) {
  if (engine::Camera* home = homeCam.Get()) home->SetOn(false);
  engine::Camera* basic = basicGameCam.Get();
  const bool useBasic = useBasicGameCam || !customCamera;
  if (!useBasicGameCam && !customCamera) engine::Log::Warning("SwitchGameCam: no arena camera, the basic one serves");
  if (customCamera) customCamera->SetOn(!useBasic);
  if (basic) basic->SetOn(useBasic);
  gameCam = useBasic ? basic : customCamera;
}

void CameraManager::SwitchHomeCam() {
  GetTransform().SetPosition(glm::vec3(0.0f));
  if (engine::Camera* home = homeCam.Get()) home->SetOn(true);
  if (engine::Camera* cam = gameCam.Get()) cam->SetOn(false);
  gameCam.Reset();
}

void CameraManager::ChangeSize(int level) {
  const float x = scalePerLevel * static_cast<float>(level) + 1.0f;
  // Within rounding of the limit counts as reaching it: 0.05 × 14 + 1 is 1.7 on paper
  // but may come out a hair below 1.7 in floats.
  constexpr float ROUNDING = 1e-5f;
  if (x >= maxScale - ROUNDING) return;
  engine::Camera* cam = gameCam.Get();
  if (!cam) return;
  sizeCam = cam;
  sizeFrom = cam->FieldOfView();
  sizeTo = x * startFieldOfView;
  sizeStart = GetEngine().GetClock().GameTime();
}

void CameraManager::StepSize() {
  engine::Camera* cam = sizeCam.Get();
  if (!cam) return;
  const double t = (GetEngine().GetClock().GameTime() - sizeStart) / CHANGE_SIZE_DURATION;
  const float progress = t >= 1.0 ? 1.0f : static_cast<float>(t);
  cam->SetFieldOfView(sizeFrom + (sizeTo - sizeFrom) * engine::ApplyEase(engine::DEFAULT_EASE, progress));
  if (progress >= 1.0f) sizeCam.Reset();
}

engine::Tween CameraManager::Shake(float duration, const glm::vec3& strength, int vibrato) {
  engine::Camera* cam = gameCam.Get();
  if (!cam || AccessibilitySettings::ReducedMotion()) return {};
  shakeTween.Kill(true);
  shakeTween = engine::TweenSystem::Of(GetEngine()).Shake(cam->Object(), duration, strength, vibrato);
  return shakeTween;
}
