/*
 * Gives a numbered block its value text and size by level, its moves along a train, and its merge
 * and insert animations. State ties these together: each animation sets its own state and puts
 * Normal back at its end, while Range turns the state and the live scale into spacing. A cube must
 * be placed before SetLevel runs, because the travel height baseYPos is read from the transform
 * there and then used by the position helpers.
 */
#include "match/cube.hpp"

#include "config/cube_resource.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string Cube::GetNumber(int level) {
  const double v = std::pow(2.0, level + 1);
  char text[32];
  if (v < 10000.0) {
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
  }
  // Digits are grouped in threes: level 13 is 16384, so b is 1 and the text "16K"; level 49 is
  // 2^50, so b is 5 and the text "1a".
  const int b = static_cast<int>(std::floor(std::log10(v))) / 3;
  const double shown = v / std::pow(10.0, 3 * b);
  const char suffix = b <= 4 ? suffixes[static_cast<std::size_t>(b - 1)] : static_cast<char>('a' + (b - 5));
  std::snprintf(text, sizeof text, "%.0f%c", shown, suffix);
  return text;
}

float Cube::GetScaleValue(int level) {
  // Both slopes give 3 at level 20, so the size does not jump there. The cap is reached at level
  // 50, where 3 + 0.05 * 30 = 4.5.
  const float s = level <= LEVEL_BIG ? SCALE_PER_LEVEL_1 * static_cast<float>(level)
                                     : 3.0f + SCALE_PER_LEVEL_BIG * static_cast<float>(level - LEVEL_BIG);
  return std::min(s, MAX_SCALE) + 1.0f;
}

Train* Cube::Owner() const { return train.Get(); }

bool Cube::IsHead() const {
  const Train* owner = train.Get();
  return owner && owner->Count() > 0 && owner->Item(0) == this;
}

float Cube::Range() const {
  if (State == CubeState::MergeMoving) return 0.0f;
  return 0.22f * GetTransform().LocalScale().z;
}

void Cube::SetLevel(int level) {
  Level = std::max(level, 0);
  GetTransform().SetLocalScale(GetScale(Level));
  if (engine::MeshRenderer* renderer = numberRenderer.Get())
    if (CubeResource* resource = CubeResource::I()) renderer->SetCommonMaterial(resource->GetNumberMaterial(Level));
  baseYPos = GetTransform().Position().y;
}

void Cube::StopAllAction() {
  if (insertTween.IsActive()) insertTween.Kill(true);
  if (State == CubeState::MergeMoving) {
    // The routine ends here without reaching its last lines, so the owner gets no
    // OnMoveMergeComplete for this move.
    mergeMoveRoutine.Stop();
    State = CubeState::Normal;
  }
}

void Cube::FreeAndReset() {
  train.Reset();
  isTargetOf.Reset();
  GetTransform().SetLocalScale(GetScale(Level));
  State = CubeState::Normal;
  if (engine::Collider* c = collider.Get()) c->SetContactGroup(0);
}

void Cube::SetPosAndLook(const glm::vec3& pos) {
  const glm::vec3 target(pos.x, baseYPos, pos.z);
  // Turn first: once the cube stands on the target, there is no direction left to look in.
  GetTransform().LookAt(target);
  GetTransform().SetPosition(target);
}

void Cube::SetPosAndRot(const glm::vec3& pos, const glm::quat& rot) {
  GetTransform().SetPosition(glm::vec3(pos.x, baseYPos, pos.z));
  GetTransform().SetRotation(rot);
}

void Cube::MoveForword(const glm::vec3& pos, float maxDistance) {
  const glm::vec3 target(pos.x, baseYPos, pos.z);
  engine::Transform& t = GetTransform();
  t.LookAt(target);
  const glm::vec3 from = t.Position();
  const glm::vec3 delta = target - from;
  const float distance = glm::length(delta);
  // The zero check keeps a zero distance out of the division below. With 2 units to go and a limit
  // of 0.5, a quarter of delta is added.
  if (distance <= maxDistance || distance <= 0.0f)
    t.SetPosition(target);
  else
    t.SetPosition(from + delta * (maxDistance / distance));
}

void Cube::RigMove(const glm::vec3& newPos) {
  if (engine::RigidBody* body = rig.Get())
    body->DriveTo(newPos);
  else
    GetTransform().SetPosition(newPos);
}

void Cube::AddForce(const glm::vec3& force) {
  if (engine::RigidBody* body = rig.Get()) body->Push(force);
}

void Cube::PlayMergeMove(engine::Ref<Cube> target) {
  mergeMoveRoutine.Stop();
  State = CubeState::MergeMoving;
  mergeMoveRoutine = StartRoutine(MergeMove(target));
}

engine::Routine Cube::MergeMove(engine::Ref<Cube> target) {
  float t = 0.0f;
  const glm::vec3 start = GetTransform().Position();
  glm::vec3 end = target ? target->GetTransform().Position() : start;
  co_await engine::NextFrame{};
  while (true) {
    t += GetEngine().GetClock().TickSeconds();
    // The goal may itself be moving, so the end point follows it; if the target is gone, its last
    // known position is kept.
    if (const Cube* goal = target.Get()) end = goal->GetTransform().Position();
    SetPosAndLook(start + (end - start) * std::clamp(t / MERGE_TIME, 0.0f, 1.0f));
    if (t >= MERGE_TIME) break;
    co_await engine::NextFrame{};
  }
  State = CubeState::Normal;
  if (Train* owner = train.Get())
    owner->OnMoveMergeComplete(*this);
  else if (engine::Log::IsEnabled())
    engine::Log::Error("PlayMergeMove" + Name() + " is stopped");
}

namespace {
// Trivially copyable and pointer-sized twice: std::function keeps it inline, so an insert
// started mid-match does not reach the heap.
struct InsertDone {
  engine::Ref<Cube> cube;
  void operator()() const {
    if (Cube* c = cube.Get(); c && c->State == CubeState::Inserting) c->State = CubeState::Normal;
  }
};
}  // namespace

engine::Tween Cube::PlayInsert(int cubeIdx) {
  // Finishing the old growth restores the full size, which is read below as the new end scale; a
  // half-grown size would otherwise become the target.
  if (insertTween.IsActive()) insertTween.Kill(true);
  State = CubeState::Inserting;
  float duration = INSERT_TIME / GameManager::CurrentSpeedScale();
  // At speed factor 2 the growth lasts 0.25 s, and 0.125 s from index 11 on.
  if (cubeIdx > 10) duration *= 0.5f;
  const glm::vec3 full = GetTransform().LocalScale();
  insertTween = engine::TweenSystem::Of(GetEngine())
                    .ScaleTo(Object(), full, duration)
                    .From(0.0f)
                    .WhenDone(InsertDone{engine::Ref<Cube>(this)});
  // Shown small at once, so the spacing of this very step already follows the growth.
  GetTransform().SetLocalScale(glm::vec3(0.0f));
  return insertTween;
}
