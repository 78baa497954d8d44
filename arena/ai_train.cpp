/*
 * Drives an opponent with two routines that take turns at the steering. The supervisor,
 * `CheckMyTrain`, measures the distance to the player's train and awaits a flight or a chase, or
 * else pauses or resumes the other routine, `EatAndMove`, which alternates wandering with hunting
 * one cube. They meet in `busyWithMyTrain`: the supervisor raises it, and the hunt drops its cube
 * and waits until it falls. Opponents share cubes through the claim `isTargetOf`, so each way out
 * of a hunt has to give the claim back. `Init` loads the tuning both routines read and comes
 * before `Run`.
 */
#include "arena/ai_train.hpp"

#include "arena/grid.hpp"
#include "arena/map.hpp"
#include "arena/wall.hpp"
#include "config/default_return_kind.hpp"
#include "config/difficulty_level_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "match/cube_pool.hpp"
#include "match/fu.hpp"
#include "match/game_manager.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

double Now() { return engine::Engine::Current().GetClock().GameTime(); }

std::string VectorText(const glm::vec3& v) {
  // Very large coordinates can need more than 96 characters; `snprintf` then cuts the text short
  // instead of writing past the buffer.
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

std::string TimeText(double t) { return std::to_string(t); }

// Without an in-game UI the emoji is skipped and the behaviour goes on unchanged.
void ShowEmoji(EmojiType type, Train& over, float seconds) {
  if (InGameUI* ui = InGameUI::I()) ui->ShowEmoji(type, over, seconds);
}

// v turned about the vertical axis by `degrees`, the way headings turn (+z toward +x).
glm::vec3 TurnedAboutVertical(const glm::vec3& v, float degrees) {
  // Turning (0, 0, 1) by 90 degrees has c = 0 and s = 1, which gives (1, 0, 0); the height passes
  // through unchanged.
  const float a = glm::radians(degrees);
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

void AITrain::Init(Cube& headCube, int skinId, int difficultyLevel,
                   engine::Template<engine::ParticleEffect> speedUpFxTemplate) {
  const auto row = DifficultyLevelSheet::Get(difficultyLevel, DefaultReturnKind::LastValue);
  Train::Init(headCube, skinId, std::move(speedUpFxTemplate));
  // Reset before the row is checked, so a reused train forgets its last life even when the sheet
  // has no row for it.
  ResetBehaviour();
  if (!row) {
    engine::Log::Error("AITrain.Init: no difficulty sheet row for level " + std::to_string(difficultyLevel) +
                       "; " + Object().Name() + " keeps its default tuning");
    return;
  }
  // With the floor of 0.1 a wandering stretch lasts at least one tick when the way ahead is clear;
  // at zero it would have none.
  moveRandomTime = std::max(row->moveRandomTime, 0.1f);
  delaySpeedUpTime = row->delaySpeedUpTime;
  speedUpRate = row->speedUpRate;
  chaseTime = row->chaseTime;
  checkRadius = row->checkRadius;
}

void AITrain::ResetBehaviour() {
  // A train object used again (a pool) starts with no memory of its last life.
  DropTarget();
  showEmoji = false;
  eatingAndMoving = false;
  // Far enough in the past that the first speed-up check is due at once, even at game time 0: 0 -
  // (-1000) is well over 1.9. `startChaseTime` uses the same value to open the chase cool-down.
  lastTimeCheckSpeedUp = -1000.0;
  busyWithMyTrain = false;
  startRunAwayTime = 0.0;
  startChaseTime = -1000.0;
  Held = false;
}

void AITrain::Run() {
  engine::Random& random = GetEngine().GameRandom();
  // Drawn into locals one after the other because C++ leaves the evaluation order of function
  // arguments open; the stream's first number is thus always x.
  const float u = random.Range(0.0f, 1.0f);
  const float v = random.Range(0.0f, 1.0f);
  ChangeDirect(glm::vec3(u, 0.0f, v));
  checkMyTrainRoutine = StartRoutine(CheckMyTrain());
  eatAndMoveRoutine = StartRoutine(EatAndMove());
}

glm::vec3 AITrain::Position() const { return GetTransform().Position(); }

// Looked up anew at each call, since the player's train may be gone after a wait; null then, or
// when there is no roster.
Train* AITrain::MyTrain() {
  const TrainManager* roster = TrainManager::I();
  return roster ? roster->MyTrain.Get() : nullptr;
}

// The gap between the two ranges keeps an opponent at the border from flipping each tick. At a
// scale value of 1 they are 196 and 144, so at 13 units (169) it stays as it is, paused or
// running.
float AITrain::SqrPauseRange() const { return Fu::Pow2(14.0f * Cube::GetScaleValue(Level())); }
float AITrain::SqrResumeRange() const { return Fu::Pow2(12.0f * Cube::GetScaleValue(Level())); }

// ---- the supervisor ----

engine::Routine AITrain::CheckMyTrain() {
  while (true) {
    co_await CHECK_DELAY;
    Train* my = MyTrain();
    if (!my) {
      busyWithMyTrain = false;
      continue;
    }
    const glm::vec3 myPos = my->GetTransform().Position();
    const float dSqr = Fu::XZSqr(Position(), myPos);
    if (dSqr < Fu::Pow2(checkRadius)) {
      // A paused opponent the player's train came upon at once (a revive, a reaction
      // radius wider than the resume radius) wakes before it flees or chases.
      if (Held) Resume();
      // Raised before the reaction is awaited, so the hunt sees it on its next tick and stops
      // steering. With equal levels, or a smaller but immortal player, neither branch runs and the
      // flag falls again without a wait.
      busyWithMyTrain = true;
      if (Level() < my->Level()) {
        // The supervisor is suspended here until the flight ends, so no pause or resume can cut
        // into it; the same holds for the chase.
        co_await RunAwayFromMyTrain(dSqr, myPos);
      } else if (my->Level() < Level() && !my->IsImmortal) {
        co_await ChaseMyTrain(dSqr, myPos);
      }
      busyWithMyTrain = false;
    } else if (dSqr > SqrPauseRange()) {
      // Reached on every tick spent beyond the range, so `Pause` must stay harmless when repeated.
      Pause();
    } else if (!eatAndMoveRoutine.IsRunning() && dSqr < SqrResumeRange()) {
      // Only with the hunt stopped: a second `EatAndMove` beside a running one would steer the
      // same train twice.
      Resume();
    }
  }
}

void AITrain::Pause() {
  // Held, so that the end of a running speed-up does not set the train going again.
  SetPaused(true);
  eatAndMoveRoutine.Stop();
  // A stopped routine can't clear its own flag, so it is done here.
  eatingAndMoving = false;
  // A frozen opponent must not keep a cube from the others; the target itself is kept
  // and claimed again if it is still free when the hunt resumes.
  ReleaseClaim();
}

void AITrain::Resume() {
  // A speed-up still running keeps its speed.
  SetPaused(false);
  // The hunt starts from the top with a new wandering stretch; a target kept by `Pause` is looked
  // at again after that.
  eatAndMoveRoutine = StartRoutine(EatAndMove());
}

// ---- wandering and the cube hunt ----

engine::Routine AITrain::EatAndMove() {
  eatingAndMoving = true;
  engine::Random& random = GetEngine().GameRandom();
  while (true) {
    // A train switched off ends its hunt here; the supervisor can start a new one, as the handle
    // no longer counts as running.
    if (!Object().IsOnInTree()) {
      eatingAndMoving = false;
      co_return;
    }
    // The stretch is rounded up to whole ticks: 1.1 s takes six waits, 1.2 s in all. It ends early
    // when the cell ahead is blocked, and the heading isn't changed meanwhile.
    float t = moveRandomTime * random.Range(1.0f, 1.2f);
    while (t > 0.0f && CanMoveNextPos(GetTransform().Forward())) {
      t -= CHECK_DELAY_TIME;
      co_await CHECK_DELAY;
    }
    co_await CheckCubeTargetAndMove();
    while (busyWithMyTrain) co_await CHECK_DELAY;
  }
}

void AITrain::AddNearest(float key, Cube& cube) {
  // Insertion into a sorted array. With keys 4, 9, 16 and a new 6, `at` becomes 1, then 16 and 9
  // move up one slot and 6 takes slot 1.
  std::size_t at = 0;
  while (at < nearestCount && nearestCubes[at].first < key) ++at;
  if (at < nearestCount && nearestCubes[at].first == key) return;  // that distance is taken
  // Only a full list with five smaller distances gets here.
  if (at >= MAX_TARGET_PROBES) return;
  // In a full list the shift starts at the last slot, so the farthest candidate is overwritten and
  // drops out.
  const std::size_t last = std::min(nearestCount, MAX_TARGET_PROBES - 1);
  for (std::size_t i = last; i > at; --i) nearestCubes[i] = std::move(nearestCubes[i - 1]);
  nearestCubes[at] = Candidate(key, engine::Ref<Cube>(&cube));
  nearestCount = std::min(nearestCount + 1, MAX_TARGET_PROBES);
}

// Adds to what the list already holds, so `nearestCount` must be 0 on entry;
// `CheckCubeTargetAndMove` empties it after use.
void AITrain::CollectNearestCubes() {
  const CubePool* pool = CubePool::I();
  if (!pool) return;
  const glm::vec3 s = Position();
  const int level = Level();
  for (const engine::Ref<Cube>& ref : pool->ActiveCubes()) {
    Cube* cube = ref.Get();
    // A cube of the train's own level still counts as eatable; one claimed by any opponent is
    // passed over.
    if (!cube || level < cube->Level || cube->train || cube->isTargetOf) continue;
    const float k = Fu::XZSqr(s, cube->GetTransform().Position());
    if (k < MIN_DSQR_CHECK_TARGET) AddNearest(k, *cube);
  }
}

void AITrain::ReleaseClaim() {
  // The mark is cleared only if it is this opponent's own, as another may have claimed the cube
  // since. `cubeTarget` itself stays set.
  if (Cube* cube = cubeTarget.Get(); cube && cube->isTargetOf.Get() == this) cube->isTargetOf.Reset();
}

void AITrain::DropTarget() {
  // Must come first: the claimed cube is found through `cubeTarget`.
  ReleaseClaim();
  cubeTarget.Reset();
}

engine::Routine AITrain::CheckCubeTargetAndMove() {
  // While it flees or chases, the supervisor steers: no claim, no turn toward the centre.
  if (busyWithMyTrain) {
    DropTarget();
    co_return;
  }
  const glm::vec3 s = Position();
  CollectNearestCubes();
  Cube* chosen = nullptr;
  // Nearest first, stopping at the first cube with no wall between, so a hunt costs at most five
  // raycasts.
  for (std::size_t i = 0; i < nearestCount && !chosen; ++i) {
    Cube* cube = nearestCubes[i].second.Get();
    if (cube && !RaycastWall(s, cube->GetTransform().Position() - s)) chosen = cube;
  }
  for (std::size_t i = 0; i < nearestCount; ++i) nearestCubes[i].second.Reset();
  nearestCount = 0;

  if (chosen) {
    // The old cube's claim has to be released before the reference to it is overwritten.
    if (cubeTarget.Get() != chosen) DropTarget();
    cubeTarget = chosen;
  } else if (Cube* kept = cubeTarget.Get();
             kept && (kept->train || kept->State != CubeState::Normal || kept->Level > Level() ||
                      (kept->isTargetOf && kept->isTargetOf.Get() != this))) {
    // A target kept from a hunt that was stopped, taken or claimed by another meanwhile.
    DropTarget();
  }
  if (!cubeTarget) {
    if (engine::Log::IsEnabled())
      engine::Log::Warning(Object().Name() + "inRangeCubes.Count = 0 move to Vector3.zero");
    co_await MoveToCenter();
    co_return;
  }
  // Claimed before the first wait, so no other routine can pick the same cube between the choice
  // and the claim.
  cubeTarget->isTargetOf = this;
  while (true) {
    Cube* target = cubeTarget.Get();
    // Also given up once it is too big to eat (the head lost a level meanwhile).
    if (!target || target->train || target->State != CubeState::Normal || target->isTargetOf.Get() != this ||
        busyWithMyTrain || target->Level > Level()) {
      DropTarget();
      co_return;
    }
    MoveToTarget(target->GetTransform().Position());
    co_await CHECK_DELAY;
  }
}

engine::Routine AITrain::MoveToCenter() {
  // Aims only at the neighbouring cell closest to the origin, then lets the caller wander and look
  // for cubes again.
  MoveToTarget(FindBestPos(glm::vec3(0.0f), false));
  const engine::WaitSeconds wait{std::max(moveRandomTime, 0.2f)};
  co_await wait;
}

// ---- chase and flight ----

engine::Routine AITrain::ChaseMyTrain(float dSqr, glm::vec3 myTrainPos) {
  glm::vec3 p = myTrainPos;
  // The cool-down counts from the last chase's start, not its end. With `chaseTime` 5, a chase
  // begun at 100 blocks the next until 108, even if it broke off at 102.
  if (Now() - startChaseTime < static_cast<double>(chaseTime + CHASE_COOL_DOWN)) co_return;
  startChaseTime = Now();
  showEmoji = true;
  if (engine::Log::IsEnabled()) engine::Log::Info("ChaseMyTrain" + TimeText(startChaseTime));
  while (true) {
    const double elapsed = Now() - startChaseTime;
    if (showEmoji && elapsed > 0.5) {
      ShowEmoji(EmojiType::Chase, *this, 3.0f);
      showEmoji = false;
    }
    if (elapsed > static_cast<double>(delaySpeedUpTime)) CheckAndSpeedUp();
    MoveToTarget(p);
    co_await CHECK_DELAY;
    Train* my = MyTrain();
    if (!my || my->Level() >= Level()) break;
    p = my->GetTransform().Position();
    dSqr = Fu::XZSqr(Position(), p);
    // Ends one unit outside the radius that started it, against flicker at the edge: with radius 6
    // it starts below 36 and ends at 49.
    if (dSqr >= Fu::Pow2(checkRadius + 1.0f) || Now() - startChaseTime >= static_cast<double>(chaseTime)) break;
  }
  engine::Random& random = GetEngine().GameRandom();
  float t = moveRandomTime * random.Range(1.0f, 1.5f);
  // Breaks off on a random heading from the player's last known position. The supervisor is still
  // waiting, so the hunt stays off for this stretch too.
  const glm::vec3 away = TurnedAboutVertical(Position() - p, static_cast<float>(random.Between(-180, 179)));
  ChangeDirect(away);
  if (engine::Log::IsEnabled()) engine::Log::Info("ChangeDirect " + VectorText(away) + " " + TimeText(Now()));
  while (t > 0.0f && CanMoveNextPos(GetTransform().Forward())) {
    t -= CHECK_DELAY_TIME;
    co_await CHECK_DELAY;
  }
}

engine::Routine AITrain::RunAwayFromMyTrain(float dSqr, glm::vec3 myTrainPos) {
  glm::vec3 p = myTrainPos;
  startRunAwayTime = Now();
  showEmoji = true;
  MoveToTarget(FindBestPos(p, true));
  co_await CHECK_DELAY;
  ShowEmoji(EmojiType::Dead, *this, 2.0f);
  while (true) {
    // Flee step: straight away from the player while the way is clear.
    const glm::vec3 v = Position() - p;
    const float length = glm::length(v);
    // Dividing by a length of zero would give NaN; with both trains on one spot the probe tests
    // the train's own cell instead.
    const glm::vec3 u = length > 1e-5f ? v / length : glm::vec3(0.0f);
    // The factor 3 looks three ticks ahead: at speed 5 that is 3 * 5 * 0.2 = 3 units. Only the
    // cell at that point is tested, not those before it.
    if (CanMoveNextPos(3.0f * u))
      ChangeDirect(u);
    else
      MoveToTarget(FindBestPos(p, true));
    co_await CHECK_DELAY;

    Train* my = MyTrain();
    if (showEmoji && Now() - startRunAwayTime > 5.0) {
      ShowEmoji(EmojiType::Dead, *this, 2.0f);
      if (my) ShowEmoji(EmojiType::Chase, *my, 2.0f);
      showEmoji = false;
    }
    if (!my || Level() >= my->Level()) co_return;
    p = my->GetTransform().Position();
    dSqr = Fu::XZSqr(Position(), p);
    // With radius 6, speed-ups are tried below 5 units and the flight ends at 7.
    if (dSqr < Fu::Pow2(checkRadius - 1.0f)) CheckAndSpeedUp();
    if (dSqr >= Fu::Pow2(checkRadius + 1.0f)) co_return;
  }
}

// ---- probes ----

bool AITrain::CheckAndSpeedUp() {
  const double now = Now();
  if (now - lastTimeCheckSpeedUp <= 1.9) return false;
  // Noted before the outcome is known, so a failed draw also uses up the interval. On 0.2 s ticks
  // the checks fall 2 s apart, as 1.8 is still too soon.
  lastTimeCheckSpeedUp = now;
  if (!CanSpeedUp()) return false;
  if (GetEngine().GameRandom().Range(0.0f, 1.0f) < speedUpRate) {
    ActiveSpeedUp(false);
    return true;
  }
  return false;
}

glm::vec3 AITrain::FindBestPos(const glm::vec3& target, bool forRunAway) {
  const glm::vec3 position = Position();
  const glm::ivec2 c = Grid::RealToGridPos(position);
  glm::vec3 best = position + GetTransform().Forward();
  // The worst possible start value, so the first walkable cell wins; on a tie the earlier
  // direction stays.
  float bestDSqr = forRunAway ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  for (const glm::ivec2 step : Grid::Direction8) {
    const glm::ivec2 n = c + step;
    if (!CanMovePos(n)) continue;
    const glm::vec3 q = Grid::GridToRealPos(n);
    const glm::vec3 diff = q - target;
    const float d = glm::dot(diff, diff);
    if (forRunAway ? d > bestDSqr : d < bestDSqr) {
      best = q;
      bestDSqr = d;
    }
  }
  engine::Random& random = GetEngine().GameRandom();
  best.x += random.Range(0.0f, 0.2f);
  best.z += random.Range(0.0f, 0.2f);
  return best;
}

bool AITrain::CanMovePos(glm::ivec2 pos) const {
  const GameManager* gm = GameManager::I();
  const ::Map* map = gm ? gm->Map.Get() : nullptr;
  if (!map) return true;  // no arena: nothing to keep clear of
  if (!map->CanMove(pos)) return false;
  // Below this level one free cell is enough; above it a corridor one cell wide is closed to the
  // train.
  if (Level() < Cube::LEVEL_BIG) return true;
  return std::all_of(Grid::Direction.begin(), Grid::Direction.end(),
                     [&](glm::ivec2 step) { return map->CanMove(pos + step); });
}

bool AITrain::CanMoveNextPos(const glm::vec3& dir) const {
  // `dir` isn't normalised, so a longer vector looks further ahead.
  return CanMovePos(Grid::RealToGridPos(Position() + dir * RealSpeed() * CHECK_DELAY_TIME));
}

bool AITrain::RaycastWall(const glm::vec3& startPos, const glm::vec3& dir) const {
  const glm::vec3 origin = startPos + glm::vec3(0.0f, 0.1f, 0.0f);
  const glm::vec3 ray(dir.x, 0.1f, dir.z);
  // The length of `ray`, where 0.01 is its height 0.1 squared; change both together. For (3, 0, 4)
  // it is about 5.001.
  const float length = std::sqrt(dir.x * dir.x + 0.01f + dir.z * dir.z);
  return engine::PhysicsWorld::Of(GetEngine()).Raycast(origin, ray, length, Wall::LAYER_MASK).has_value();
}

void AITrain::Disabled() {
  // Dead, torn down or handed back to a pool: no cube stays claimed by it.
  DropTarget();
  busyWithMyTrain = false;
  eatingAndMoving = false;
  Held = false;
  Train::Disabled();
}
