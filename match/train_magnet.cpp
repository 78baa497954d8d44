/*
 * Draws loose cubes toward the head of the carrying train. Each contact, new or continuing, goes
 * through `Pull` to `Attract`, which moves the cube by at most one physics step, so the motion is
 * built up from repeated contacts.
 */
#include "match/train_magnet.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/core/transform.hpp"
#include "match/cube.hpp"
#include "match/train.hpp"

#include <glm/glm.hpp>

void TrainMagnet::Init(Train& owner) {
  train = &owner;
  GetTransform().SetLocalScale(Cube::GetScale(owner.Level()));
  // The train's own cubes never touch its accessories (one contact group).
  if (engine::Collider* trigger = Object().Find<engine::Collider>()) trigger->SetContactGroup(owner.ContactGroup());
}

void TrainMagnet::Pull(const engine::Contact& contact) const {
  if (!contact.other) return;
  if (Cube* cube = contact.other->Find<Cube>()) Attract(*cube);
}

void TrainMagnet::Attract(Cube& cube) const {
  const Train* owner = train.Get();
  if (!owner || owner->Dead() || cube.train) return;  // the train's own cubes and other trains' are not loose
  if (cube.State != CubeState::Normal || cube.Level > owner->Level()) return;
  const Cube* head = owner->Item(0);
  if (!head) return;
  const glm::vec3 from = cube.GetTransform().Position();
  const glm::vec3 to = head->GetTransform().Position();
  const glm::vec2 delta(to.x - from.x, to.z - from.z);
  const float distance = glm::length(delta);
  const float step = ATTRACTION_SPEED * owner->RealSpeed() * engine::Clock::FIXED_STEP;
  // No speed, no pull. The division below then runs only when distance > step > 0: distance 2 with
  // step 0.5 scales delta by 0.25, while distance 0.3 moves by the whole delta and doesn't
  // overshoot the head.
  if (step <= 0.0f) return;
  const glm::vec2 move = distance <= step ? delta : delta * (step / distance);
  cube.RigMove(glm::vec3(from.x + move.x, from.y, from.z + move.y));
}
