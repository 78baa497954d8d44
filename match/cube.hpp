#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "match/cube_state.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

class Train;

/// A numbered block: the unit of the game. `Level` L shows the value 2^(L + 1). A cube with
/// no `train` is loose, whatever its kind. Cubes are made and recycled by `CubePool` and never
/// destroyed during play; trains and pools hold `Ref`s to them.
///
/// The template puts a `RigidBody` and a box collider 0.44 units across on the cube's own
/// object, so that two neighbours spaced by their ranges (`Range`) just touch.
class Cube : public engine::Component {
 public:
  static constexpr float ANIM_TIME = 0.3f;
  static constexpr float SCALE_PER_LEVEL_1 = 0.15f;
  static constexpr int LEVEL_BIG = 20;
  static constexpr float SCALE_PER_LEVEL_BIG = 0.05f;
  static constexpr float MAX_SCALE = 4.5f;
  static constexpr float MERGE_TIME = 0.25f;
  static constexpr float INSERT_TIME = 0.5f;
  /// Width of the mesh and of the box collider at scale 1.
  static constexpr float CUBE_SIZE = 0.44f;
  static constexpr std::array<char, 4> suffixes{'K', 'M', 'B', 'T'};

  /// Shows the value; its material is chosen by level. Set by the template.
  engine::Ref<engine::MeshRenderer> numberRenderer;
  /// The cube's physics body and collider, set by the template.
  engine::Ref<engine::RigidBody> rig;
  engine::Ref<engine::Collider> collider;

  /// Owner train; empty for a loose cube.
  engine::Ref<Train> train;
  /// Skin of the cube; -1 for a plain loose cube.
  int skinId = -1;
  /// The opponent that claimed this cube as its target; empty otherwise.
  engine::Ref<Train> isTargetOf;
  int Level = 0;
  CubeState State = CubeState::Normal;
  /// Height at which the cube travels; taken from its position when its level is set.
  float baseYPos = 0.0f;

  /// The value text of a level: "2" … "8192", then "16K", "131K", "1M", "1B", "1T", "1a" …
  static std::string GetNumber(int level);
  /// 1 at level 0, +0.15 a level up to 20 (4), +0.05 a level above, capped at 5.5.
  static float GetScaleValue(int level);
  static glm::vec3 GetScale(int level) { return glm::vec3(GetScaleValue(level)); }

  /// Has an owner and is its head.
  bool IsHead() const;
  /// Half the spacing this cube claims on a train: 0.22 × its current z-scale, 0 while merge-moving.
  float Range() const;
  Train* Owner() const;

  /// Level (never negative), scale and number material; `baseYPos` from the current height.
  virtual void SetLevel(int level);
  /// Finishes a running insert animation (full size, `Normal`) and stops a merge move.
  virtual void StopAllAction();
  /// Loose again: no owner, no claim, the scale of its level, `Normal`.
  void FreeAndReset();

  /// Turns to look at (pos.x, baseYPos, pos.z) and jumps there.
  void SetPosAndLook(const glm::vec3& pos);
  void SetPosAndRot(const glm::vec3& pos, const glm::quat& rot);
  /// Looks at (pos.x, baseYPos, pos.z) and moves toward it by at most `maxDistance` units.
  void MoveForword(const glm::vec3& pos, float maxDistance);
  /// The next physics step carries the body to `newPos` (walls stop it).
  void RigMove(const glm::vec3& newPos);
  void AddForce(const glm::vec3& force);

  /// Slides into `target` over `MERGE_TIME` seconds of game time, then tells the owner
  /// (`Train::OnMoveMergeComplete`). Its range is 0 meanwhile.
  void PlayMergeMove(engine::Ref<Cube> target);
  /// Grows from nothing to its scale over 0.5 s / speed factor (half of that past index 10).
  engine::Tween PlayInsert(int cubeIdx);
  bool InsertRunning() const { return insertTween.IsActive(); }

 protected:
  engine::RoutineHandle mergeMoveRoutine;
  engine::Tween insertTween;

 private:
  engine::Routine MergeMove(engine::Ref<Cube> target);
};

/// The plain loose cube; one template per level.
class FreeCube final : public Cube {};
