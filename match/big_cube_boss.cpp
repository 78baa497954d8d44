/*
 * Sends a boss in a straight line through the player's position and kills the heads it touches on
 * the way. Run places the boss and starts a tween on the physics clock; when that ends, RunEnded
 * hands the boss back to its pool or destroys it. Contacts are handled independently of the tween,
 * so a kill does not stop the run.
 */
#include "match/big_cube_boss.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_system.hpp"
#include "match/cube_pool.hpp"
#include "match/head_cube.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"

void BigCubeBoss::Created() { baseScale = GetTransform().LocalScale(); }

namespace {
// Back to the pool it came from; a boss made outside the pool is destroyed instead.
struct RunEnded {
  engine::Ref<BigCubeBoss> boss;
  void operator()() const {
    BigCubeBoss* b = boss.Get();
    // The tween holds the boss by Ref, so one already gone ends here.
    if (!b) return;
    engine::ObjectPool& pool = engine::ObjectPool::Of(b->GetEngine());
    if (pool.Owns(b->Object()))
      pool.Despawn(b->Object());
    else
      b->GetScene().Destroy(b->Object());
  }
};
}  // namespace

void BigCubeBoss::Run(float speed, float scale, glm::vec2 direct) {
  TrainManager* roster = TrainManager::I();
  const glm::vec3 p = roster ? roster->GetMyTrainPos() : glm::vec3(0.0f);
  const glm::vec3 d(direct.x, 0.0f, direct.y);
  // With the player at (3, 0, 4) and `direct` (1, 0), the run goes from (-17, 0, 4) to (23, 0, 4),
  // which takes 4 seconds at speed 10.
  const glm::vec3 start = p - BOSS_DISTANCE * d;
  const glm::vec3 end = p + BOSS_DISTANCE * d;
  engine::Transform& t = GetTransform();
  t.SetPosition(start);
  // Scaling from `baseScale` keeps a reused boss from compounding its earlier scales.
  t.SetLocalScale(baseScale * scale);
  t.LookAt(end);
  runTween.Kill(false);
  runTween = engine::TweenSystem::Of(GetEngine())
                 .MoveTo(Object(), end, speed)
                 .AtSpeed()
                 .Eased(engine::Ease::Linear)
                 .RunOn(engine::TweenClock::PhysicsStep)
                 .WhenDone(RunEnded{engine::Ref<BigCubeBoss>(this)});
}

void BigCubeBoss::ContactBegin(const engine::Contact& contact) {
  if (!contact.other) return;
  HeadCube* head = contact.other->Find<HeadCube>();
  if (!head || !head->IsHead()) return;
  Train* victim = head->train.Get();
  if (victim->IsImmortal) return;
  // The head may be gone once Die returns, so it is looked up again before despawning.
  engine::Ref<HeadCube> keep(head);
  MatchTrace::Note("kill", {{"killer", Object().Name()}, {"victim", victim->Object().Name()}, {"by", "boss"}});
  victim->Die(victim->Running());
  if (HeadCube* h = keep.Get())
    if (CubePool* pool = CubePool::I()) pool->DespawnCube(*h);
}
