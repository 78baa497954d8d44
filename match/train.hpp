#pragma once

#include "arena/item_type.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "match/cube.hpp"
#include "match/eat_anim_controller.hpp"
#include "match/head_cube.hpp"
#include "match/train_hammer.hpp"
#include "match/train_magnet.hpp"
#include "match/train_path.hpp"
#include "profile/skill_type.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

struct ItemSettingSheet;

/// A snake of cubes: a head (`HeadCube`) followed by body cubes in non-increasing level
/// order. The head turns toward `TargetDegrees` and moves on every physics step; the body
/// follows the head's recorded path (`TrainPath`), each cube `arrCubePos[i]` units behind.
/// The train's cubes are not its children: they live under the pool's containers and the
/// train holds `Ref`s to them. Its own children are the eat trigger and accessories.
///
/// Created by the roster, set up by `Init`, standing until the first `ChangeDirect`, and
/// ended by `Die` (a death in the match) or `DestroyForNewGame` (teardown). Main thread only.
class Train : public engine::Component {
 public:
  static constexpr float TIME_PER_UPGRADE = 2.0f;
  /// An end time that has passed at every game time (the clock starts at 0).
  static constexpr double NEVER = -1.0;
  static constexpr float PUSH_BACK_DURATION = 0.5f;
  static constexpr float PUSH_BACK_STRENGTH = 1.0f;
  /// Seconds between two looks at items and skills (power-ups).
  static constexpr float CHECK_ITEM_DELAY = 0.2f;
  /// Body cubes (and their spacing entries) a train has room for before it reaches the heap.
  static constexpr std::size_t RESERVED_CUBES = 256;
  /// Children room of a train object: its trigger, accessories, trail and bursts.
  static constexpr std::size_t RESERVED_CHILDREN = 16;

  /// Normal speed in units per second; set from the game settings by `Init`.
  float baseSpeed = 3.0f;
  /// Turn rate in degrees per second.
  float rotateSpeed = 720.0f;
  /// The child trigger that plays the eating face; found in the tree when created.
  engine::Ref<EatAnimController> eatAnimController;
  /// The shield accessory while one is shown; scaled with the train's level.
  engine::Ref<engine::SceneObject> shield;
  /// Skin of all cubes of this train.
  int SkinId = 0;
  /// The head cube (`cubes[0]`).
  engine::Ref<::HeadCube> HeadCube;
  /// Speed before the match's speed factor; 0 until the first heading.
  float Speed = 0.0f;
  /// The train has received its first heading.
  bool Started = false;
  /// Shield active: bounces instead of dying, cannot be cut.
  bool IsImmortal = false;
  /// Heading to turn to: yaw in degrees, 0 = +z, +90 = +x.
  float TargetDegrees = 0.0f;
  /// Held still by its driver (a far-away opponent), whatever `Speed` says: the end of a
  /// speed-up restores `Speed` and must not set a held train going again. Set through
  /// `SetPaused`.
  bool Held = false;
  /// Game time until which a speed-up (with its cooldown) keeps the face's own speed.
  /// Below every game time until the first speed-up, so a train may fire one at time 0.
  double speedUpEndTime = NEVER;
  /// The speed-up trail of this train (power-ups).
  engine::Template<engine::ParticleEffect> normalspeedUpFxTemplate;

  // Power-ups and skills (train_speed_up.cpp, train_shield.cpp, train_magnet.cpp,
  // train_hammer.cpp, train_take_item.cpp). Accessories and effects come from the engine's
  // object pool as children of this train, so `Destroy` hands them back.
  /// Accessories: the shield (its renderer's second material fades through "_Opacity"),
  /// the magnet and the hammer.
  engine::Template<engine::MeshRenderer> shieldTemplate;
  engine::Template<TrainMagnet> magnetTemplate;
  engine::Template<TrainHammer> hammerTemplate;
  /// One-shot effect of the player's pick-ups; it goes back to the pool when it has played.
  engine::Template<engine::ParticleEffect> takeItemFxTemplate;
  /// The burst the hammer's blows spawn (the hammer holds its own copy); the roster
  /// readies the pool with it before a match.
  engine::Template<engine::ParticleEffect> hammerHitFxTemplate;
  /// The trail of the running boost; empty when none runs.
  engine::Ref<engine::ParticleEffect> speedUpFx;
  /// Game time at which the boost ends (`speedUpEndTime` adds the cooldown).
  double speedUpXSpeedEndTime = NEVER;
  bool isSpeedUpRoutineRunning = false;
  /// Game times at which the shield, magnet and hammer end.
  double ImmortalEndTime = NEVER;
  double MagnetEndTime = NEVER;
  double HammerEndTime = NEVER;
  /// The magnet and hammer while shown.
  engine::Ref<engine::SceneObject> magnetTransform;
  engine::Ref<engine::SceneObject> hammerTransform;

  bool CanActiveMagnet() const;
  bool CanActiveHammer() const;
  /// A boost is running (not only its cooldown).
  bool SpeedingUp() const;
  /// Seconds a skill lasts longer: the player's upgrades × `TIME_PER_UPGRADE`; for an
  /// opponent 2, 4 or 6 drawn from the game stream at each call.
  float GetBonusTime(SkillType skillType) const;
  /// Shield: immortal until `ImmortalEndTime`. Returns the seconds it now has left; a
  /// running shield is never shortened.
  float ActiveImmortal();
  /// Magnet and hammer accessories, as the shield. Return the seconds left.
  float ActiveMagnet();
  float ActiveHammer();
  /// A skill by type, as the skill buttons fire it; returns the seconds left.
  float ActiveSkill(SkillType skillType);
  /// The game time at which the skill ends.
  double SkillEndTime(SkillType skillType) const;
  /// Takes one charge of the skill from the profile's stock (saved) and fires it. Refused
  /// (false) with no charge left or while the skill still runs.
  bool UseSkillFromStock(SkillType skillType);
  /// Far-away opponents stand still: pausing sets `Held` and `Speed` 0, and a boost's end
  /// keeps it so; resuming gives back the normal speed, or the boosted one while a boost runs.
  void SetPaused(bool paused);
  bool IsPaused() const { return Held; }
  /// Every power off at once, accessories and trail back to the pool, speed normal (a
  /// train reused for a new life starts clean).
  void ResetPowerUps();

  // Derived values.
  int Level() const;
  bool Running() const { return Speed > 0.001f; }
  float RealSpeed() const;
  bool IsMyTrain() const;
  /// No speed-up is running or cooling down.
  bool CanSpeedUp() const;
  int Count() const { return static_cast<int>(cubes.size()); }
  /// The cube at index i (0 = head); nullptr past the end.
  Cube* Item(int i) const {
    return i >= 0 && i < Count() ? cubes[static_cast<std::size_t>(i)].Get() : nullptr;
  }
  int IndexOf(const Cube& cube) const;
  /// Distances behind the head along the path, per cube index; never shrinks.
  const std::vector<float>& CubePositions() const { return arrCubePos; }
  const TrainPath& Path() const { return path; }
  bool PushingBack() const { return pushingBack; }
  /// Cubes whose insert animation the train is waiting for.
  int InsertingCount() const { return static_cast<int>(insertingCube.size()); }
  bool Dead() const { return dead; }
  /// Contact group shared by this train's cubes and eat trigger.
  std::uint32_t ContactGroup() const { return contactGroup; }

  /// Uses `cube` at `cubeIdx` when it already has this train's skin and the slot's kind
  /// (head exactly at 0); otherwise swaps it for a pool cube that has, returning the given
  /// one to the pool. The cube used is owned by this train from now on and returned.
  virtual Cube& SetupForCube(Cube& cube, int cubeIdx);
  /// Sets the train up around `headCube`; it stands until its first `ChangeDirect`.
  virtual void Init(Cube& headCube, int skinId, engine::Template<engine::ParticleEffect> speedUpFxTemplate = {});
  /// Takes `cube` into the body after the last cube of at least its level, with the insert
  /// animation. Returns the cube used, or nullptr when `cube` is inactive.
  virtual Cube* AddCube(Cube& cube);
  /// Reactions to a new head level (camera, best level, trigger and shield sizes, score).
  virtual void OnChangeLevel();
  /// One physics step of turning and moving the head; returns its new position.
  virtual glm::vec3 Move();
  /// Bounces the train back along `direct` for `PUSH_BACK_DURATION` seconds.
  virtual void StartPushBack(glm::vec3 direct);
  /// Movement, path recording and body following of one physics step.
  virtual void StepPhysics();
  /// Dies (no drop) when the head is below `minCubeLevel`, else cuts loose smaller body cubes.
  virtual void RemoveSmallCube(int minCubeLevel);

  /// Places the train's transform at (pos.x, 0, pos.z).
  void SetPos(const glm::vec3& pos);
  /// Heading toward a direction (only x and z count); starts a standing train.
  void ChangeDirect(const glm::vec3& newDirect);
  void MoveToTarget(const glm::vec3& targetPos);
  /// Drops a cube from the train; it stays where it is as a loose cube.
  void RemoveCube(Cube& cube);
  /// Cuts the train at `cube`: it and every cube behind it become loose where they are.
  void CutFrom(Cube& cube);
  void UpdateSpeedScale(float speed);
  /// Frees every cube where it is, tells the roster and destroys the train.
  void Die(bool withDropCoin);
  void TestDie() { Die(true); }
  /// Accessories back to the shared pool, then the train object destroyed.
  void Destroy();
  /// Teardown between matches: every cube loose, then `Destroy`.
  void DestroyForNewGame();

  /// Spacing along the path: each cube `Range` of itself and of its front neighbour behind it.
  void CalculateAllCubePos();
  /// Starts one merge: the first equal pair from the head, when nothing blocks it.
  void CheckMerge();
  /// A merge move ended: the front cube grows one level, the moved one goes back to the pool.
  void OnMoveMergeComplete(Cube& cube);
  /// Changes the head's level by `number` (items, developer tools).
  void ChangeCubeHeadLevel(int number);
  /// A cube of this train touched an item of `type` (the item is used up either way).
  void TakeItem(ItemType type);
  /// Starts a speed-up window (a tap or an opponent with false, an item with true).
  void ActiveSpeedUp(bool isItem);

 protected:
  void Created() override;
  void PhysicsStep() override { StepPhysics(); }

 private:
  engine::Routine DoInsertAction();
  void ResetForReuse();
  engine::Routine DelayedCheckMerge();
  void AdvancePushBack();
  void PlaceBody(float offset);
  void PlayerSound(bool levelUp) const;
  /// The match's item settings (row 0); nullptr when there is none, logged naming `who` unless it is null.
  static std::shared_ptr<const ItemSettingSheet> ItemSettings(const char* who);
  engine::Routine SpeedUpEnd();
  engine::Routine ShieldFade();
  engine::Routine AccessoryEnd(SkillType skillType);
  void StopSpeedUpFx();
  float NormalSpeed() const;

  std::vector<engine::Ref<Cube>> cubes;
  std::vector<float> arrCubePos;
  std::vector<engine::Ref<Cube>> insertingCube;
  TrainPath path;
  bool insertActionRunning = false;
  bool pushingBack = false;
  int pushBackSteps = 0;
  glm::vec3 pushBackVelocity{0.0f};
  bool reportedShortPath = false;
  bool dead = false;
  // The power-ups' end routines; a handle goes stale when its routine ends or is stopped.
  engine::RoutineHandle speedUpRoutine;
  engine::RoutineHandle shieldRoutine;
  engine::RoutineHandle magnetRoutine;
  engine::RoutineHandle hammerRoutine;
  std::uint32_t contactGroup = 0;
};
