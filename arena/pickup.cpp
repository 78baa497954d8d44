#include "arena/pickup.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/cube.hpp"
#include "match/train.hpp"

void Pickup::OnSpawned(bool takeable) {
  ++life;
  vanish.Stop();
  SetTakeable(takeable);
}

void Pickup::SetTakeable(bool on) {
  if (engine::Collider* trigger = collider.Get()) trigger->SetEnabled(on);
}

bool Pickup::Takeable() const {
  const engine::Collider* trigger = collider.Get();
  return trigger && trigger->IsEnabled();
}

void Pickup::VanishAfter(float realSeconds) {
  vanish.Stop();
  vanish = StartRoutine(Vanish(static_cast<double>(realSeconds)));
}

engine::Routine Pickup::Vanish(double realSeconds) {
  co_await engine::WaitRealSeconds{realSeconds};
  // Going back to the pool stops this routine too; nothing runs after the despawn.
  engine::ObjectPool::Of(GetEngine()).Despawn(Object());
}

void Pickup::ContactBegin(const engine::Contact& contact) {
  // Two cubes can touch the trigger in the same step: only the first one takes it.
  if (!TakesPart() || !Takeable() || !contact.other) return;
  const Cube* cube = contact.other->Find<Cube>();
  if (!cube) return;
  Train* train = cube->train.Get();
  if (!train || train->Dead()) return;
  TakenBy(*train);
}
