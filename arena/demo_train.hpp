#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/tween/tween.hpp"
#include "framework/singleton.hpp"
#include "match/head_cube.hpp"

#include <glm/glm.hpp>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>


/// The decorative train of the home and skin screens: three cubes of a skin (values 4, 2
/// and 1) running for ever along an authored loop in front of a backdrop, trailing a
/// speed-up effect, followed by the preview camera. It plays no part in matches. A
/// scene singleton; main thread only. Its path and camera run on the real clock, so it
/// keeps moving whatever the game's time scale.
class DemoTrain : public Quilnar::Singleton<DemoTrain> {
 public:
  static constexpr int CUBE_NUMBER = 3;
  /// Seconds per lap.
  static constexpr float MOVE_TIME = 10.0f;
  /// How far `MovePreviewCam(true, …)` lowers the camera.
  static constexpr float CAMERA_DROP = 0.5f;
  /// The trail shows from this waypoint to the end of the lap.
  static constexpr int FX_START_WAYPOINT = 4;
  static constexpr std::int32_t NONE = INT_MIN;

  // Authored.
  engine::Ref<engine::SceneObject> camTrans;
  std::vector<engine::Template<engine::SceneObject>> backgrounds;
  /// The loop, in the showcase's local space.
  std::vector<glm::vec3> pathRaw;
  std::array<glm::vec3, CUBE_NUMBER> cubePathOffset{};

  /// Shows and runs the showcase with a skin and an effect; from hidden the lap restarts.
  void ActiveAndRun(std::int32_t skinId, std::int32_t fxId);
  /// Swaps the cubes for ones of `skinId` (nothing when it is shown already).
  void ChangeSkin(std::int32_t skinId);
  /// Swaps the trail for effect `fxId` (nothing when it is shown already).
  void ChangeFx(std::int32_t fxId);
  void SetAlwaysShowFx(bool value) { alwaysShowFx = value; }
  /// Lowers the camera by `CAMERA_DROP` (true) or returns it (false) over `duration` seconds.
  void MovePreviewCam(bool upOrDown, float duration);
  /// Clears the cubes and the trail and hides the showcase.
  void Stop();
  /// The first carrier reached waypoint `pIdx`.
  void OnWaypointChange(int pIdx);

  bool Running() const;
  std::int32_t SkinId() const { return cSkinId; }
  std::int32_t FxId() const { return cFxId; }
  Cube* CubeAt(int i) const { return cubes[static_cast<std::size_t>(i)].Get(); }
  engine::ParticleEffect* Fx() const { return fx.Get(); }
  engine::SceneObject* Background() const { return currBackground.Get(); }
  int BackgroundIndex() const { return backgroundIndex; }
  glm::vec3 CameraOffset() const { return cameraOffset; }
  glm::vec3 CameraStartPos() const { return cameraStartPos; }
  engine::SceneObject* Carrier(int i) const { return cTs[static_cast<std::size_t>(i)].Get(); }

 protected:
  void Started() override;
  void Frame() override;
  void AfterFrame() override;

 private:
  void BuildCarriers();
  void ReturnCubes();
  void DespawnFx();

  engine::Ref<engine::SceneObject> currBackground;
  int backgroundIndex = -1;
  engine::Ref<HeadCube> headCube;
  std::array<engine::Ref<Cube>, CUBE_NUMBER> cubes;
  std::array<engine::Ref<engine::SceneObject>, CUBE_NUMBER> cTs;
  std::array<engine::Tween, CUBE_NUMBER> pathTweens;
  engine::Ref<engine::ParticleEffect> fx;
  glm::vec3 cameraStartPos{0.0f};
  glm::vec3 cameraOffset{0.0f};
  bool alwaysShowFx = false;
  bool built = false;
  std::int32_t cSkinId = NONE;
  std::int32_t cFxId = NONE;
  engine::Tween moveCamTween;
};
