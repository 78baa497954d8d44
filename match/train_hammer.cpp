#include "match/train_hammer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/core/transform.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/game_manager.hpp"
#include "match/head_cube.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"

#include <glm/glm.hpp>

void TrainHammer::Init(Train& owner) {
  train = &owner;
  // The train's own cubes never touch its accessories (one contact group).
  if (engine::Collider* trigger = Object().Find<engine::Collider>()) trigger->SetContactGroup(owner.ContactGroup());
  if (engine::Animator* swing = animator.Get()) {
    swing->SetSpeed(GameManager::CurrentSpeedScale());
    swing->Play(SWING_STATE);
  }
}

void TrainHammer::OnHit() {
  const Train* owner = train.Get();
  const engine::SceneObject* point = hitFxSpawnPoint.Get();
  if (!owner || !point || !hitFx.Valid()) return;
  engine::ParticleEffect& fx = engine::ObjectPool::Of(GetEngine()).Spawn(hitFx, point->GetTransform().Position());
  fx.GetTransform().SetLocalScale(Cube::GetScale(owner->Level()));
  fx.Play();
}

void TrainHammer::ContactBegin(const engine::Contact& contact) {
  Train* owner = train.Get();
  if (!owner || owner->Dead() || !contact.other) return;
  Cube* cube = contact.other->Find<Cube>();
  if (!cube) return;
  Train* victim = cube->train.Get();
  // Only another train's head counts: body cubes and loose cubes are not struck.
  if (!victim || victim == owner || victim->Dead() || victim->Item(0) != cube) return;
  if (victim->IsImmortal) return;
  const engine::Ref<Cube> struck(cube);
  MatchTrace::Note("kill", {{"killer", owner->Object().Name()}, {"victim", victim->Object().Name()}, {"by", "hammer"}});
  victim->Die(true);
  if (owner->IsMyTrain())
    if (GameManager* gm = GameManager::I()) gm->OnIKillTrain();
  Cube* head = struck.Get();
  if (!head) return;
  const engine::SceneObject* hub = center.Get();
  const glm::vec3 from = hub ? hub->GetTransform().Position() : GetTransform().Position();
  // The unit vector in space: the hub rides above the cubes, so the push along the ground
  // is the horizontal share of it.
  const glm::vec3 away = head->GetTransform().Position() - from;
  const float length = glm::length(away);
  if (length <= 1e-5f) return;
  head->AddForce(HIT_FORCE * away / length);
}
