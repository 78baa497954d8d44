#pragma once

#include "engine/core/handle.hpp"
#include "framework/singleton.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

/// The home camera and the game camera. In a match the game camera (the shared basic
/// one, or the arena's own when `useBasicGameCam` is off) is placed at the followed
/// target's position plus `startOffset` after every frame, and its field of view widens
/// with the player's level. The cameras are scene objects the manager holds by `Ref`;
/// switching turns their `Camera` components on and off. A scene singleton; main thread only.
class CameraManager : public Quilnar::Singleton<CameraManager> {
 public:
  /// Seconds over which the field of view follows a new level.
  static constexpr float CHANGE_SIZE_DURATION = 0.25f;

  /// Use the shared game camera instead of the arena's own (off on large devices).
  bool useBasicGameCam = true;
  engine::Ref<engine::Camera> basicGameCam;
  engine::Ref<engine::Camera> homeCam;
  /// Field-of-view growth per head level, as a fraction of the start.
  float scalePerLevel = 0.05f;
  /// Growth factors at or above this leave the view as it is.
  float maxScale = 1.7f;
  /// The game camera that is on; empty at home.
  engine::Ref<engine::Camera> gameCam;
  /// The object followed (the player's train); the roster may set it directly.
  engine::Ref<engine::SceneObject> target;
  /// The basic game camera's field of view (degrees) and world position when the manager
  /// started: the size at level 0 and the camera's offset from the target.
  float startFieldOfView = 60.0f;
  glm::vec3 startOffset{0.0f};

  /// Home: the manager back at the origin, the home camera on, the game camera off.
  void SwitchHomeCam();
  /// Match: the home camera off, and on either the basic game camera or `customCamera`
  /// (the arena's), as `useBasicGameCam` says. Without a custom camera the basic one serves.
  void SwitchGameCam(engine::Camera* customCamera);
  /// Widens the game camera's view for a head level over `CHANGE_SIZE_DURATION` seconds
  /// of game time (eased out). Allocates nothing, so level changes in a match stay free.
  void ChangeSize(int level);
  void SetTarget(engine::SceneObject* newTarget) { target = newTarget; }
  /// The game camera that is on, or nullptr (at home).
  engine::Camera* GameCam() const { return gameCam.Get(); }
  /// The short, small shake of a kill by the player.
  static constexpr float KILL_SHAKE_TIME = 0.18f;
  static constexpr glm::vec3 KILL_SHAKE_STRENGTH{1.2f, 1.2f, 0.0f};

  /// Swings a shake has at most, however long it is asked to last.
  static constexpr int MAX_SHAKE_SWINGS = 16;

  /// Shakes the game camera's rotation (degrees per axis) for `duration` seconds of game
  /// time, about `vibrato` swings a second each the other way, fading out, turned aside on
  /// the cosmetic random stream; a shake still running is finished first, so the camera
  /// always comes back to rest. Allocates nothing (a kill in a match shakes). Does nothing and
  /// answers false when there is no game camera, or when the player has asked for reduced
  /// motion (`AccessibilitySettings`).
  bool Shake(float duration, const glm::vec3& strength, int vibrato = 10);
  /// Whether a shake is under way.
  bool Shaking() const { return static_cast<bool>(shakeCam); }

 protected:
  void Started() override;
  void AfterFrame() override;

 private:
  void StepSize();
  void StepShake();
  void EndShake();

  // The field of view on its way to the size of a new level.
  engine::Ref<engine::Camera> sizeCam;
  float sizeFrom = 0.0f;
  float sizeTo = 0.0f;
  double sizeStart = 0.0;
  // The shake under way: its camera, its rest rotation and its swings' angles (degrees).
  engine::Ref<engine::Camera> shakeCam;
  glm::quat shakeRest{1.0f, 0.0f, 0.0f, 0.0f};
  std::array<glm::vec3, MAX_SHAKE_SWINGS + 1> shakeKeys{};
  int shakeSwings = 0;
  float shakeDuration = 0.0f;
  double shakeStart = 0.0;
};
