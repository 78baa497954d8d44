/*
 * Moves a train as a steered head and a body that follows the head's track, and handles how cubes
 * join and leave it. `Init` prepares the train, the first `ChangeDirect` starts it, and
 * `StepPhysics` then advances the head through `Move` or `AdvancePushBack`, gives the new point to
 * `path` and lets `PlaceBody` place the rest at the distances in `arrCubePos`. The list `cubes`
 * runs from the head at index 0 to the tail. `Die` and `DestroyForNewGame` both end in `Destroy`,
 * which may pool the train for a later `Init`.
 */
#include "match/train.hpp"

#include "arena/item_manager.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train_manager.hpp"
#include "profile/setting_data.hpp"
#include "services/audio_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
constexpr float STEP = engine::Clock::FIXED_STEP;

glm::vec2 XZ(const glm::vec3& p) { return {p.x, p.z}; }
}  // namespace

// The train's level is its head's; with no head it is 0, so it has to be read before the cubes are
// removed.
int Train::Level() const {
  const Cube* head = Item(0);
  return head ? head->Level : 0;
}

float Train::RealSpeed() const { return Speed * GameManager::CurrentSpeedScale(); }

bool Train::IsMyTrain() const {
  const TrainManager* roster = TrainManager::I();
  return roster && roster->MyTrain.Get() == this;
}

int Train::IndexOf(const Cube& cube) const {
  for (std::size_t i = 0; i < cubes.size(); ++i)
    if (cubes[i].Get() == &cube) return static_cast<int>(i);
  return -1;
}

void Train::Created() {
  cubes.reserve(RESERVED_CUBES);
  arrCubePos.reserve(RESERVED_CUBES);
  // The head's distance behind itself is 0, and this first entry is kept from here on.
  arrCubePos.assign(1, 0.0f);
  insertingCube.reserve(RESERVED_CUBES);
  contactGroup = engine::PhysicsWorld::Of(GetEngine()).NewContactGroup();
  if (EatAnimController* eat = Object().FindInTree<EatAnimController>(true)) {
    eatAnimController = eat;
    eat->train = this;
    if (auto* trigger = eat->Object().Find<engine::Collider>()) trigger->SetContactGroup(contactGroup);
  }
}

// Puts `cube` into the list at `cubeIdx`, swapping it for a pooled one when its skin or its kind
// (head or plain) does not fit. Callers must go on with the returned cube, since the one passed in
// may already be back in the pool.
Cube& Train::SetupForCube(Cube& cube, int cubeIdx) {
  const bool wantHead = cubeIdx == 0;
  const bool isHead = dynamic_cast<::HeadCube*>(&cube) != nullptr;
  Cube* used = &cube;
  if (cube.skinId != SkinId || isHead != wantHead) {
    CubePool* pool = CubePool::I();
    if (!pool) throw std::logic_error("Train::SetupForCube: no cube pool in the scene");
    engine::Transform& t = cube.GetTransform();
    // The replacement is spawned before the old cube is given back, while the old level and pose
    // can still be read.
    used = &pool->SpawnCube(cube.Level, SkinId, wantHead, t.Position(), t.Rotation());
    pool->DespawnCube(cube);
  }
  used->train = this;
  used->isTargetOf.Reset();
  if (engine::Collider* c = used->collider.Get()) c->SetContactGroup(contactGroup);
  // An index past the end appends: 9 in a train of 4 becomes 4.
  const auto at = static_cast<std::size_t>(std::clamp(cubeIdx, 0, Count()));
  cubes.insert(cubes.begin() + static_cast<std::ptrdiff_t>(at), engine::Ref<Cube>(used));
  if (at == 0) HeadCube = dynamic_cast<::HeadCube*>(used);
  return *used;
}

void Train::ResetForReuse() {
  ResetPowerUps();
  dead = false;
  Started = false;
  Speed = 0.0f;
  HeadCube = {};
  cubes.clear();
  arrCubePos.assign(1, 0.0f);
  insertingCube.clear();
  insertActionRunning = false;
  pushingBack = false;
  pushBackSteps = 0;
  pushBackVelocity = glm::vec3(0.0f);
  reportedShortPath = false;
}

void Train::Init(Cube& headCube, int skinId, engine::Template<engine::ParticleEffect> speedUpFxTemplate) {
  // A train from the pool comes back with the state of its last match.
  ResetForReuse();
  // Set before `SetupForCube`, which compares the head's skin with it.
  SkinId = skinId;
  if (const GameManager* gm = GameManager::I(); gm && gm->Setting) baseSpeed = gm->Setting->trainSpeed;
  Cube& head = SetupForCube(headCube, 0);
  const engine::Transform& t = head.GetTransform();
  // The track starts at the head really in use, which `SetupForCube` may have swapped for
  // `headCube`.
  path.Seed(XZ(t.Position()), XZ(t.Forward()));
  SetPos(t.Position());
  GetTransform().SetYaw(t.Yaw());
  normalspeedUpFxTemplate = std::move(speedUpFxTemplate);
}

void Train::SetPos(const glm::vec3& pos) { GetTransform().SetPosition(glm::vec3(pos.x, 0.0f, pos.z)); }

// Stores the wanted heading as degrees from world +z, positive towards +x: (1, 0, 0) gives 90 and
// (-1, 0, 0) gives -90. The turn itself happens step by step in `Move`. A zero direction skips the
// division and means 0, that is +z.
void Train::ChangeDirect(const glm::vec3& newDirect) {
  const glm::vec2 d(newDirect.x, newDirect.z);
  const double lengths = static_cast<double>(glm::length(d));
  float degrees = 0.0f;
  if (lengths >= 1e-15) {
    const double cosine = std::clamp(static_cast<double>(d.y) / lengths, -1.0, 1.0);
    degrees = static_cast<float>(std::acos(cosine) * 180.0 / glm::pi<double>());
  }
  TargetDegrees = d.x < 0.0f ? -degrees : degrees;
  if (!Started) {
    Started = true;
    Speed = baseSpeed;
  }
}

void Train::MoveToTarget(const glm::vec3& targetPos) { ChangeDirect(targetPos - GetTransform().Position()); }

glm::vec3 Train::Move() {
  const float maxTurn = rotateSpeed * GameManager::CurrentSpeedScale() * STEP;
  const float current = GetTransform().Yaw();
  // Takes the shorter way round: from yaw 170 to -170 the difference is -340, which becomes 20, so
  // the train turns on through 180.
  float delta = std::fmod(TargetDegrees - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  // Within one step's reach the yaw lands exactly on the target; otherwise it would swing past it
  // and back.
  const float yaw = std::abs(delta) < maxTurn ? TargetDegrees : current + (delta < 0.0f ? -maxTurn : maxTurn);
  GetTransform().SetYaw(yaw);
  ::HeadCube* head = HeadCube.Get();
  if (!head) return GetTransform().Position();
  if (engine::RigidBody* body = head->rig.Get())
    body->SetYaw(yaw);
  else
    head->GetTransform().SetYaw(yaw);
  // `Forward` is read after the new yaw is set, so the step already goes along the turned heading.
  const glm::vec3 next = head->GetTransform().Position() + RealSpeed() * STEP * GetTransform().Forward();
  head->RigMove(next);
  SetPos(next);
  return next;
}

void Train::StepPhysics() {
  if (!Started || !Running() || dead || Held) return;
  // `PlaceBody` reads an entry for every cube, so a list shorter than `cubes` must be filled
  // first.
  if (arrCubePos.size() < cubes.size()) CalculateAllCubePos();
  glm::vec2 h;
  if (pushingBack) {
    AdvancePushBack();
    h = XZ(GetTransform().Position());
  } else {
    h = XZ(Move());
  }
  // The body comes after the head, because its places are measured back from the point just added
  // to the track.
  PlaceBody(path.Follow(h));
}

void Train::PlaceBody(float offset) {
  // Twice the distance the head covers in a normal step, which leaves a cube that lags behind room
  // to catch up.
  const float maxStep = 2.0f * RealSpeed() * STEP;
  for (std::size_t i = 1; i < cubes.size(); ++i) {
    Cube* cube = cubes[i].Get();
    // A cube moving into a merge is not placed on the track.
    if (!cube || cube->State == CubeState::MergeMoving) continue;
    bool overflow = false;
    const glm::vec2 p = path.PointBehind(arrCubePos[i] - offset, overflow);
    if (overflow && !reportedShortPath) {
      // Logged once: past the ring's room the tail waits at the oldest point.
      reportedShortPath = true;
      if (engine::Log::IsEnabled()) engine::Log::Error("Not enough tracking note: " + Object().Name());
    }
    const glm::vec3 target(p.x, 0.0f, p.y);
    // A cube being inserted is put straight on its place, without the step limit.
    if (cube->State == CubeState::Inserting)
      cube->SetPosAndLook(target);
    else
      cube->MoveForword(target, maxStep);
  }
}

void Train::CalculateAllCubePos() {
  if (arrCubePos.empty()) arrCubePos.push_back(0.0f);
  arrCubePos[0] = 0.0f;
  for (std::size_t i = 1; i < cubes.size(); ++i) {
    const Cube* front = cubes[i - 1].Get();
    const Cube* back = cubes[i].Get();
    // Neighbours are spaced by the sum of their ranges: ranges 0.5, 0.5 and 0.4 give distances 0,
    // 1.0 and 1.9. An empty reference adds nothing.
    const float pos = arrCubePos[i - 1] + (front ? front->Range() : 0.0f) + (back ? back->Range() : 0.0f);
    if (i < arrCubePos.size())
      arrCubePos[i] = pos;
    else
      arrCubePos.push_back(pos);
  }
}

void Train::UpdateSpeedScale(float speed) {
  // Until the speed-up ends, the head's animation speed is left as it is.
  if (GetEngine().GetClock().GameTime() < speedUpEndTime) return;
  if (::HeadCube* head = HeadCube.Get()) head->SetAnimSpeed(speed);
}

void Train::StartPushBack(glm::vec3 direct) {
  // A bounce already under way is not restarted, so continuing touches cannot prolong it.
  if (pushingBack || !Running()) return;
  if (IsMyTrain()) {
    if (SettingData::VibrationEnable()) GetEngine().GetDevice().Vibrate();
    if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->trainPushBack);
  }
  if (InGameUI* ui = InGameUI::I()) ui->ShowEmoji(EmojiType::Stun, *this, 1.0f);
  const float strength = PUSH_BACK_STRENGTH * Cube::GetScaleValue(Level());
  const glm::vec3 flat(direct.x, 0.0f, direct.z);
  const float length = glm::length(flat);
  // Only the direction counts, not how far apart the cubes were. With no horizontal part the
  // velocity is zero, and the train just stands for the length of the bounce.
  const glm::vec3 u = length > 1e-5f ? flat / length : glm::vec3(0.0f);
  pushingBack = true;
  pushBackSteps = 0;
  pushBackVelocity = strength * u;
}

// The bounce slows linearly from its start speed to rest over PUSH_BACK_DURATION, one
// physics step at a time, like a tween on the physics clock bound to this train.
void Train::AdvancePushBack() {
  ++pushBackSteps;
  const float elapsed = static_cast<float>(pushBackSteps) * STEP;
  // Halfway through the duration the factor is 0.5, so a start speed of 8 has dropped to 4.
  const float left = std::max(0.0f, 1.0f - elapsed / PUSH_BACK_DURATION);
  const glm::vec3 w = pushBackVelocity * left;
  if (::HeadCube* head = HeadCube.Get()) {
    glm::vec3 next = head->GetTransform().Position() + w * STEP;
    next.y = 0.0f;
    head->RigMove(next);
    SetPos(next);
  }
  // The small tolerance keeps float rounding from adding one more step. The count runs on without
  // a head too, so the bounce always ends.
  if (elapsed >= PUSH_BACK_DURATION - 1e-6f) pushingBack = false;
}

// Takes one cube out of the list and frees it. The cubes behind it move up one index, so loops
// that call this run from the tail.
void Train::RemoveCube(Cube& cube) {
  cube.StopAllAction();
  const int idx = IndexOf(cube);
  if (idx >= 0) cubes.erase(cubes.begin() + idx);
  // When the head goes, the next cube takes over only if it is itself a head cube; for a plain one
  // the cast gives null.
  if (idx == 0) HeadCube = cubes.empty() ? nullptr : dynamic_cast<::HeadCube*>(cubes[0].Get());
  cube.FreeAndReset();
}

// Frees `cube` and those behind it. Cutting at index 3 of 7 removes 6, 5, 4 and 3 and leaves
// three. Index 0 would empty the train without marking it dead; the head's contact rule calls this
// for cubes that are not heads.
void Train::CutFrom(Cube& cube) {
  const int idx = IndexOf(cube);
  if (idx < 0) return;
  MatchTrace::Note("cut", {{"train", Object().Name()}, {"at", idx}, {"cubes", Count() - idx}});
  for (int i = Count() - 1; i >= idx; --i)
    if (Cube* c = Item(i)) RemoveCube(*c);
}

// With levels 6, 4, 3, 2 and a minimum of 3, just the 2 goes. If the head itself is too small the
// train dies, without a coin drop.
void Train::RemoveSmallCube(int minCubeLevel) {
  if (Level() < minCubeLevel) {
    Die(false);
    return;
  }
  for (int i = Count() - 1; i >= 1; --i)
    if (Cube* c = Item(i); c && c->Level < minCubeLevel) RemoveCube(*c);
}

void Train::Die(bool withDropCoin) {
  if (dead) return;  // two killing touches in one step count once
  // Set before anything else, so a call that comes back here during the clean-up returns at once.
  dead = true;
  MatchTrace::Note("death", {{"train", Object().Name()}, {"level", Level()}, {"drop", withDropCoin}});
  try {
    StopRoutines();
    TrainManager* roster = TrainManager::I();
    if (IsMyTrain()) {
      // Done while the cubes are still listed; afterwards `Level()` would be 0.
      if (roster) roster->SaveMyTrainInfo();
      if (InGameUI* ui = InGameUI::I()) ui->HideCooldown();
    }
    // Removing the cubes clears `HeadCube`, so the head is remembered for its death animation.
    engine::Ref<::HeadCube> formerHead = HeadCube;
    for (int i = Count() - 1; i >= 0; --i)
      if (Cube* c = Item(i)) RemoveCube(*c);
    cubes.clear();
    if (roster) roster->OnTrainDie(*this);
    if (withDropCoin) {
      if (ItemManager* items = ItemManager::I()) items->OnTrainDie(GetTransform().Position());
      if (::HeadCube* head = formerHead.Get()) head->PlayAnim(HeadAnim::Die);
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Train::Die");
  }
  // Outside the `try`, so the train is given up even when a step above failed.
  Destroy();
}

void Train::Destroy() {
  try {
    engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
    const engine::SceneObject* trigger = eatAnimController ? &eatAnimController->Object() : nullptr;
    // Runs from the last child, since giving one back may take it out of the list. The eat trigger
    // stays, because `Created` ties it to the train and `Init` does not do so again.
    for (std::size_t i = Object().ChildCount(); i-- > 0;) {
      engine::SceneObject* child = Object().Child(i);
      if (child && child != trigger && pool.Owns(*child)) pool.Despawn(*child);
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Train::Destroy");
  }
  // The accessories went back with the children: the next use of this train must not
  // send them back a second time.
  shield.Reset();
  magnetTransform.Reset();
  hammerTransform.Reset();
  // Trains from the pool go back to it (their names, rings and lists are kept for reuse).
  engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
  if (pool.Owns(Object()))
    pool.Despawn(Object());
  else
    GetScene().Destroy(Object());
}

// Clears the train away without the effects of a death: no saved info, no report to the roster, no
// coins and no trace line.
void Train::DestroyForNewGame() {
  dead = true;
  try {
    StopRoutines();
    for (int i = Count() - 1; i >= 0; --i)
      if (Cube* c = Item(i)) RemoveCube(*c);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Train::DestroyForNewGame");
  }
  Destroy();
}

// Silent for trains other than the player's.
void Train::PlayerSound(bool levelUp) const {
  if (!IsMyTrain()) return;
  if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(levelUp ? audio->levelUp : audio->collectCube);
}
