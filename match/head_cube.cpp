/*
 * Turns physical touches of a head into match events. `ContactBegin`, and `ContactStay` while
 * `checkStay` is set, pass the touched cube to `OnHeadHitOtherCube`, which compares the two levels
 * and acts on the trains. Each head judges from its own side: when heads of level 3 and 5 meet,
 * the level 3 head's call kills its train and the level 5 head's call does nothing.
 */
#include "match/head_cube.hpp"

#include "engine/core/scene_object.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"

void HeadCube::PlayAnim(HeadAnim anim) {
  if (engine::Animator* a = animator.Get()) a->Play(HeadAnimName(anim));
}

void HeadCube::SetAnimSpeed(float speed) {
  if (engine::Animator* a = animator.Get()) a->SetSpeed(speed);
}

void HeadCube::CheckStay() {
  if (!Object().IsOnInTree()) return;
  // An earlier check still running would clear `checkStay` in the middle of the new one.
  checkStayRoutine.Stop();
  checkStayRoutine = StartRoutine(CheckStayRoutine());
}

engine::Routine HeadCube::CheckStayRoutine() {
  checkStay = true;
  co_await engine::NextPhysicsStep{};
  checkStay = false;
}

// Switching off (back to the pool) stops the check's routine before it clears the flag;
// a head handed out again must not treat its continuing touches as new ones.
void HeadCube::Disabled() { checkStay = false; }

void HeadCube::ContactBegin(const engine::Contact& contact) {
  if (!contact.other) return;
  if (Cube* other = contact.other->Find<Cube>()) OnHeadHitOtherCube(*other);
}

void HeadCube::ContactStay(const engine::Contact& contact) {
  if (checkStay) ContactBegin(contact);
}

void HeadCube::OnHeadHitOtherCube(Cube& other) {
  Train* self = train.Get();
  if (!self || !IsHead() || &other == this) return;
  Train* otherTrain = other.train.Get();
  if (otherTrain == self) return;
  const int h = Level;
  const int c = other.Level;
  if (!otherTrain) {
    // A free cube of a higher level, or one not in the Normal state, is left where it is.
    if (c <= h && other.State == CubeState::Normal) self->AddCube(other);
    return;
  }
  const bool otherIsHead = other.IsHead();
  if (c > h) {
    if (self->IsImmortal) {
      self->StartPushBack(GetTransform().Position() - other.GetTransform().Position());
      return;
    }
    // `Die` frees the cubes and gives up the train at once, so both sides are held by `Ref` and
    // tested again before use.
    engine::Ref<Train> killer(otherTrain);
    engine::Ref<HeadCube> me(this);
    MatchTrace::Note("kill", {{"killer", otherTrain->Object().Name()}, {"victim", self->Object().Name()}, {"by", "head"}});
    self->Die(true);
    if (otherIsHead && killer && me) killer->AddCube(*me);
    if (killer && killer->IsMyTrain())
      if (GameManager* gm = GameManager::I()) gm->OnIKillTrain();
    return;
  }
  if (otherIsHead) {
    if (c == h) self->StartPushBack(GetTransform().Position() - other.GetTransform().Position());
    return;
  }
  if (otherTrain->IsImmortal) return;
  // The cut frees the touched cube and those behind it; this head then takes just the touched one,
  // if it is still active and Normal.
  engine::Ref<Cube> cut(&other);
  otherTrain->CutFrom(other);
  if (Cube* taken = cut.Get(); taken && taken->Object().IsOnInTree() && taken->State == CubeState::Normal)
    if (Train* me = train.Get()) me->AddCube(*taken);
}
