/*
 * Runs a preview train on an endless path while its object is switched on. Invisible carriers
 * follow the path by tween, and each frame the pooled cubes are set to their carriers' places and
 * the camera to the first carrier plus an offset. One index links `cTs`, `cubes` and `pathTweens`,
 * with the head at 0. The carriers are built once and kept; `ActiveAndRun` fetches cubes and
 * effect from the pools, and `Stop` hands them back.
 */
#include "arena/demo_train.hpp"

#include "config/cube_resource.hpp"
#include "config/speed_up_fx_info.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/tween/tween_system.hpp"
#include "match/cube.hpp"
#include "match/cube_pool.hpp"
#include "match/head_cube.hpp"
#include "profile/user_data.hpp"

#include <string>

void DemoTrain::Started() { BuildCarriers(); }

void DemoTrain::BuildCarriers() {
  // Both `Started` and `ActiveAndRun` call this, and the first with a usable path builds. A path
  // of fewer than two points leaves `built` false, so a later call can still succeed.
  if (built || pathRaw.size() < 2) return;
  built = true;
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  for (int c = 0; c < CUBE_NUMBER; ++c) {
    // Each carrier gets its own copy, since only the two end points are shifted by its offset; the
    // points between are shared by the whole train.
    std::vector<glm::vec3> path = pathRaw;
    path.front() -= cubePathOffset[static_cast<std::size_t>(c)];
    path.back() -= cubePathOffset[static_cast<std::size_t>(c)];
    engine::SceneObject& carrier = GetScene().CreateObject("CC" + std::to_string(c), &Object());
    carrier.GetTransform().SetLocalPosition(path.front());
    cTs[static_cast<std::size_t>(c)] = carrier;
    engine::PathOptions options;
    options.space = engine::Space::Local;
    options.samplesPerSegment = 10;
    options.constantPace = true;
    options.faceAlong = true;
    engine::Tween lap = tweens.FollowPath(carrier, path, MOVE_TIME, options)
                            .Eased(engine::Ease::Linear)
                            .Looped(engine::LOOP_FOREVER)
                            .RunOn(engine::TweenClock::Real);
    // One carrier reports waypoints, as the trail effect hangs on the first one alone.
    if (c == 0) {
      const engine::Ref<DemoTrain> self(*this);
      lap.AtWaypoint([self](int index) {
        if (DemoTrain* showcase = self.Get()) showcase->OnWaypointChange(index);
      });
    }
    // Held until `ActiveAndRun` restarts all laps together, which keeps the carriers in step.
    lap.Pause();
    pathTweens[static_cast<std::size_t>(c)] = lap;
  }
  if (engine::SceneObject* cam = camTrans.Get()) {
    cameraStartPos = cam->GetTransform().Position();
    // `AfterFrame` adds this to the lead carrier's position: a camera starting at (0, 10, -8) with
    // the lead at (2, 0, 3) stands at (2, 10, -5).
    cameraOffset = cameraStartPos;
  }
  Object().SetOn(false);
}

bool DemoTrain::Running() const { return Object().IsOn(); }

void DemoTrain::ActiveAndRun(std::int32_t skinId, std::int32_t fxId) {
  // Has to precede the check below, because building ends by switching the object off. While the
  // preview already runs, the laps go on and only background, skin and effect change.
  BuildCarriers();
  if (!Object().IsOn()) {
    Object().SetOn(true);
    for (const engine::Tween& lap : pathTweens) lap.Restart();
  }
  if (engine::SceneObject* old = currBackground.Get()) GetScene().Destroy(*old);
  currBackground = {};
  if (!backgrounds.empty()) {
    const std::int32_t started = std::max<std::int32_t>(UserData::Cache().startGameCount, 0);
    // Picks by games started: 7 starts and 3 backgrounds give index 1. The clamp above keeps a
    // negative count from giving a negative index.
    backgroundIndex = started % static_cast<std::int32_t>(backgrounds.size());
    currBackground = GetScene().Create(backgrounds[static_cast<std::size_t>(backgroundIndex)], &Object());
  }
  ChangeSkin(skinId);
  ChangeFx(fxId);
}

void DemoTrain::ChangeSkin(std::int32_t skinId) {
  // The head cube is checked too, so a call that found no pool can be repeated with the same skin.
  if (skinId == cSkinId && cubes[0]) return;
  cSkinId = skinId;
  ReturnCubes();
  CubePool* pool = CubePool::I();
  if (!pool) return;
  for (int i = 0; i < CUBE_NUMBER; ++i) {
    engine::SceneObject* carrier = cTs[static_cast<std::size_t>(i)].Get();
    if (!carrier) continue;
    // The first argument falls along the train, from `CUBE_NUMBER - 1` at the head to 0 at the
    // last cube.
    Cube& cube = pool->SpawnCube(CUBE_NUMBER - 1 - i, skinId, i == 0, carrier->GetTransform().Position(),
                                 carrier->GetTransform().Rotation());
    cubes[static_cast<std::size_t>(i)] = cube;
  }
  if (auto* head = dynamic_cast<HeadCube*>(cubes[0].Get())) {
    headCube = *head;
    head->PlayAnim(HeadAnim::Eat);
  }
}

void DemoTrain::ChangeFx(std::int32_t fxId) {
  if (fxId == cFxId && fx) return;
  cFxId = fxId;
  // The old trail goes before the new one is looked up, so an unknown id leaves the train without
  // one.
  DespawnFx();
  const CubeResource* resource = CubeResource::I();
  const SpeedUpFxInfo* info = resource ? resource->GetFx(fxId) : nullptr;
  engine::SceneObject* carrier = cTs[0].Get();
  if (!info || !info->fx.Valid() || !carrier) return;
  engine::ParticleEffect& trail = engine::ObjectPool::Of(GetEngine())
                                      .Spawn(info->fx, carrier->GetTransform().Position(),
                                             carrier->GetTransform().Rotation(), carrier);
  trail.Object().GetTransform().SetLocalScale(glm::vec3(1.0f));
  trail.Play();
  fx = trail;
}

void DemoTrain::OnWaypointChange(int pIdx) {
  engine::ParticleEffect* trail = fx.Get();
  if (!trail) return;
  if (pIdx == FX_START_WAYPOINT) trail->Play();
  // Waypoint 0 ends the trail until `FX_START_WAYPOINT` comes round again, unless it is to show
  // all the time.
  if (pIdx == 0 && !alwaysShowFx) trail->Stop();
}

void DemoTrain::Frame() {
  for (int i = 0; i < CUBE_NUMBER; ++i) {
    Cube* cube = cubes[static_cast<std::size_t>(i)].Get();
    const engine::SceneObject* carrier = cTs[static_cast<std::size_t>(i)].Get();
    // The cubes aren't made children of the carriers, so their place is copied over every frame.
    if (cube && carrier) cube->SetPosAndRot(carrier->GetTransform().Position(), carrier->GetTransform().Rotation());
  }
}

void DemoTrain::AfterFrame() {
  engine::SceneObject* cam = camTrans.Get();
  const engine::SceneObject* lead = cTs[0].Get();
  if (cam && lead) cam->GetTransform().SetPosition(lead->GetTransform().Position() + cameraOffset);
}

void DemoTrain::MovePreviewCam(bool upOrDown, float duration) {
  // Two tweens writing `cameraOffset` would fight. The new one starts from the current offset, so
  // an interrupted move goes on without a jump.
  moveCamTween.Kill();
  // Measured from the start position, so repeated calls don't add up; true lowers the camera.
  const glm::vec3 target = upOrDown ? cameraStartPos - glm::vec3(0.0f, CAMERA_DROP, 0.0f) : cameraStartPos;
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  moveCamTween = tweens.To<glm::vec3>([this] { return cameraOffset; }, [this](glm::vec3 v) { cameraOffset = v; },
                                      target, duration)
                     .Eased(engine::Ease::Linear)
                     .RunOn(engine::TweenClock::Real)
                     .BindTo(Object());
}

void DemoTrain::Stop() {
  cSkinId = NONE;
  cFxId = NONE;
  // Killed before the offset is restored, or it could overwrite it again.
  moveCamTween.Kill();
  cameraOffset = cameraStartPos;
  if (engine::SceneObject* cam = camTrans.Get()) cam->GetTransform().SetPosition(cameraStartPos);
  DespawnFx();
  ReturnCubes();
  for (const engine::Tween& lap : pathTweens) lap.Pause();
  Object().SetOn(false);
}

void DemoTrain::ReturnCubes() {
  CubePool* pool = CubePool::I();
  for (int i = CUBE_NUMBER - 1; i >= 0; --i) {
    engine::Ref<Cube>& slot = cubes[static_cast<std::size_t>(i)];
    if (Cube* cube = slot.Get(); cube && pool) pool->DespawnCube(*cube);
    // Cleared even without a pool, so no slot still refers to an old cube when new ones are
    // spawned.
    slot = {};
  }
  headCube = {};
}

void DemoTrain::DespawnFx() {
  if (engine::ParticleEffect* trail = fx.Get()) engine::ObjectPool::Of(GetEngine()).Despawn(*trail);
  fx = {};
}
