/*
 * Makes a running train's head play Eat when the trigger touches a cube that belongs to another
 * train or none, is not a head and is no higher in level.
 */
#include "match/eat_anim_controller.hpp"

#include "engine/core/scene_object.hpp"
#include "match/cube.hpp"
#include "match/head_cube.hpp"
#include "match/train.hpp"

void EatAnimController::ContactBegin(const engine::Contact& contact) {
  Train* owner = train.Get();
  if (!owner || !contact.other) return;
  const Cube* cube = contact.other->Find<Cube>();
  if (!cube || !owner->Running() || cube->train == engine::Ref<Train>(owner)) return;
  if (owner->Level() < cube->Level || cube->IsHead()) return;
  if (HeadCube* head = owner->HeadCube.Get()) head->PlayAnim(HeadAnim::Eat);
}
