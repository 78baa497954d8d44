/*
 * Switches between the home and game cameras, and keeps the game camera on its target while its
 * field of view and shake play out. ChangeSize and Shake only record a start time and end values;
 * AfterFrame then works out each frame's state from the game clock. Both effects remember the
 * camera they began on, so they finish there even if `gameCam` changes meanwhile.
 */
#include "match/camera_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/ease.hpp"
#include "profile/accessibility_settings.hpp"

#include <algorithm>
#include <cmath>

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
  StepShake();
  engine::Camera* cam = gameCam.Get();
  const engine::SceneObject* followed = target.Get();
  // Where the target is drawn this frame, between its last two steps: the camera then
  // moves as smoothly as what it follows.
  if (cam && followed) cam->GetTransform().SetPosition(followed->GetTransform().DrawnPosition() + startOffset);
}

void CameraManager::SwitchGameCam(engine::Camera* customCamera) {
  if (engine::Camera* home = homeCam.Get()) home->SetOn(false);
  engine::Camera* basic = basicGameCam.Get();
  // The basic camera is also chosen when no custom one is given, whatever the flag says.
  const bool useBasic = useBasicGameCam || !customCamera;
  if (!useBasicGameCam && !customCamera) engine::Log::Warning("SwitchGameCam: no arena camera, the basic one serves");
  if (customCamera) customCamera->SetOn(!useBasic);
  if (basic) basic->SetOn(useBasic);
  gameCam = useBasic ? basic : customCamera;
}

void CameraManager::SwitchHomeCam() {
  EndShake();
  GetTransform().SetPosition(glm::vec3(0.0f));
  if (engine::Camera* home = homeCam.Get()) home->SetOn(true);
  if (engine::Camera* cam = gameCam.Get()) cam->SetOn(false);
  gameCam.Reset();
}

void CameraManager::ChangeSize(int level) {
  // At the default 0.05 per level, level 4 gives 1.2, which turns a 60 degree start into 72.
  const float x = scalePerLevel * static_cast<float>(level) + 1.0f;
  // Within rounding of the limit counts as reaching it: 0.05 × 14 + 1 is 1.7 on paper
  // but may come out a hair below 1.7 in floats.
  constexpr float ROUNDING = 1e-5f;
  if (x >= maxScale - ROUNDING) return;
  engine::Camera* cam = gameCam.Get();
  if (!cam) return;
  sizeCam = cam;
  // Starting from the current view, not the last goal, lets a level gained midway carry on without
  // a jump.
  sizeFrom = cam->FieldOfView();
  sizeTo = x * startFieldOfView;
  sizeStart = GetEngine().GetClock().GameTime();
}

void CameraManager::StepSize() {
  engine::Camera* cam = sizeCam.Get();
  if (!cam) return;
  const double t = (GetEngine().GetClock().GameTime() - sizeStart) / CHANGE_SIZE_DURATION;
  // Capped at 1, so a late frame lands exactly on `sizeTo`.
  const float progress = t >= 1.0 ? 1.0f : static_cast<float>(t);
  cam->SetFieldOfView(sizeFrom + (sizeTo - sizeFrom) * engine::ApplyEase(engine::DEFAULT_EASE, progress));
  if (progress >= 1.0f) sizeCam.Reset();
}

bool CameraManager::Shake(float duration, const glm::vec3& strength, int vibrato) {
  engine::Camera* cam = gameCam.Get();
  if (!cam || duration <= 0.0f || AccessibilitySettings::ReducedMotion()) return false;
  // This must come before the rotation is read below, or a half-swung camera would be stored as
  // the rest.
  EndShake();
  shakeCam = cam;
  shakeRest = cam->GetTransform().LocalRotation();
  shakeDuration = duration;
  shakeStart = GetEngine().GetClock().GameTime();
  // The first and last keys are the rest; between them each swing goes the other way from
  // the last, turned aside by up to 90 degrees, smaller as the shake fades.
  shakeSwings = std::clamp(static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)), 2, MAX_SHAKE_SWINGS);
  engine::Random& random = GetEngine().CosmeticRandom();
  shakeKeys.fill(glm::vec3(0.0f));
  for (int i = 1; i < shakeSwings; ++i) {
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(shakeSwings);
    for (int a = 0; a < 3; ++a) {
      // Odd keys get a cosine from -1 to 0 and even keys one from 0 to 1, which makes the swings
      // alternate. With 2 swings the fade at key 1 is 0.5, so a strength of 1.2 turns at most 0.6
      // degrees.
      const float angle = 180.0f * static_cast<float>(i) + random.Range(-90.0f, 90.0f);
      shakeKeys[static_cast<std::size_t>(i)][a] = strength[a] * fade * std::cos(glm::radians(angle));
    }
  }
  return true;
}

void CameraManager::StepShake() {
  engine::Camera* cam = shakeCam.Get();
  if (!cam) return;
  const double t = (GetEngine().GetClock().GameTime() - shakeStart) / shakeDuration;
  if (t >= 1.0) {
    EndShake();
    return;
  }
  const float along = static_cast<float>(t) * static_cast<float>(shakeSwings);
  // Held to the last swing, so that `key + 1` stays within the keys in use.
  const int key = std::min(static_cast<int>(along), shakeSwings - 1);
  const glm::vec3 angles = glm::mix(shakeKeys[static_cast<std::size_t>(key)], shakeKeys[static_cast<std::size_t>(key) + 1],
                                    along - static_cast<float>(key));
  // Each frame turns from the stored rest, so the angles never add up.
  cam->GetTransform().SetLocalRotation(shakeRest * glm::quat(glm::radians(angles)));
}

void CameraManager::EndShake() {
  // Puts the exact rest rotation back; with no shake under way this does nothing, so callers need
  // not check first.
  if (engine::Camera* cam = shakeCam.Get()) cam->GetTransform().SetLocalRotation(shakeRest);
  shakeCam.Reset();
}
