#pragma once

#include "engine/core/contact.hpp"
#include "engine/render/animator.hpp"
#include "match/cube.hpp"

/// The first cube of a train: it carries the face animation and decides, from its own side,
/// what every cube it touches means (eat, cut, kill, bounce, die).
class HeadCube final : public Cube {
 public:
  /// The face animation (states "Run", "Eat", "Die"); may be empty.
  engine::Ref<engine::Animator> animator;

  void PlayAnim(HeadAnim anim);
  void SetAnimSpeed(float speed);
  /// For one physics step, touches that go on count as new ones (after the head grew).
  void CheckStay();
  bool CheckingStay() const { return checkStay; }

  /// The contact rule of this head against `other`.
  void OnHeadHitOtherCube(Cube& other);

  void ContactBegin(const engine::Contact& contact) override;
  void ContactStay(const engine::Contact& contact) override;

 protected:
  void Disabled() override;

 private:
  engine::Routine CheckStayRoutine();
  bool checkStay = false;
  engine::RoutineHandle checkStayRoutine;
};
