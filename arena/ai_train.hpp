#pragma once

#include "config/info_player_sheet.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "match/train.hpp"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <utility>

/// An opponent: a `Train` steered by a few cooperating routines instead of by touch. It
/// wanders, hunts loose cubes it can eat, flees a bigger player's train, chases a smaller
/// unshielded one (with a cool-down between chases), fires speed-ups by chance, keeps clear
/// of blocked cells and walls, and freezes while far from the player's train.
///
/// Every routine looks again five times a second through the one shared wait
/// `CHECK_DELAY`; targets are held as `Ref`s and looked up again after each wait. Every
/// draw comes from the game's random stream. Nothing allocates per tick once running.
///
/// Created by the roster from its template, given `InfoPlayer`, set up by `Init` and
/// started by `Run`. Main thread only.
class AITrain : public Train {
 public:
  /// Length of one behaviour tick, in seconds.
  static constexpr float CHECK_DELAY_TIME = 0.2f;
  /// Squared radius (10 units) within which loose cubes are considered as targets.
  static constexpr float MIN_DSQR_CHECK_TARGET = 100.0f;
  /// Nearest candidate cubes probed for a wall in the way, at most.
  static constexpr std::size_t MAX_TARGET_PROBES = 5;
  /// Seconds after a chase's start before the next chase may begin, beyond `chaseTime`.
  static constexpr float CHASE_COOL_DOWN = 3.0f;

  /// The one wait of `CHECK_DELAY_TIME` every routine of this opponent shares.
  const engine::WaitSeconds CHECK_DELAY{CHECK_DELAY_TIME};

  /// The loose cube this opponent steers to; empty when none.
  engine::Ref<Cube> cubeTarget;
  /// Base length of a wandering stretch in seconds (at least 0.1).
  float moveRandomTime = 0.1f;
  /// Seconds into a chase before speed-ups are tried.
  float delaySpeedUpTime = 0.0f;
  /// Chance (0 to 1) of firing a speed-up at a speed-up check.
  float speedUpRate = 0.0f;
  /// Longest chase in seconds.
  float chaseTime = 0.0f;
  /// Reaction radius around the player's train, in units.
  float checkRadius = 0.0f;
  /// An emoji of the current chase or flight is still to be shown.
  bool showEmoji = false;
  /// The opponent's name and country; set by the roster, shared with the sheet.
  std::shared_ptr<const InfoPlayerSheet> InfoPlayer;
  /// `EatAndMove` is running.
  bool eatingAndMoving = false;
  /// Game time of the last speed-up check.
  double lastTimeCheckSpeedUp = -1000.0;
  /// Reacting to the player's train (fleeing or chasing); the cube hunt waits meanwhile.
  bool busyWithMyTrain = false;
  /// Game time the current flight began.
  double startRunAwayTime = 0.0;
  /// Game time the last chase began.
  double startChaseTime = -1000.0;

  using Train::Init;
  /// Sets the train up around `headCube` (see `Train::Init`) with the opponent tuning of
  /// `difficultyLevel` (the last row of the difficulty sheet for a level beyond it).
  void Init(Cube& headCube, int skinId, int difficultyLevel,
            engine::Template<engine::ParticleEffect> speedUpFxTemplate = {});
  /// Sets off between +x and +z and starts the supervisor and the cube hunt.
  void Run();

  /// Cell `pos` is walkable for this train: from level 20 up, its four neighbours too.
  bool CanMovePos(glm::ivec2 pos) const;
  /// The cell one tick ahead along `dir` (world direction) at the real speed is walkable.
  bool CanMoveNextPos(const glm::vec3& dir) const;
  /// Fires a speed-up by chance, at most one check per 1.9 s; true when one was fired.
  bool CheckAndSpeedUp();
  /// The centre of the walkable neighbouring cell nearest to `target` (or, fleeing, the
  /// farthest), jittered by up to 0.2 on x and z; one unit ahead when none is walkable.
  glm::vec3 FindBestPos(const glm::vec3& target, bool forRunAway);
  /// A wall lies on the way from `startPos` along `dir` (for the length of `dir`).
  bool RaycastWall(const glm::vec3& startPos, const glm::vec3& dir) const;

  /// Squared radius beyond which the opponent pauses, and within which it resumes; both
  /// grow with its level.
  float SqrPauseRange() const;
  float SqrResumeRange() const;
  /// The running cube hunt, if any.
  const engine::RoutineHandle& EatAndMoveHandle() const { return eatAndMoveRoutine; }

  // The behaviour routines; each waits `CHECK_DELAY` between its steps.
  engine::Routine EatAndMove();
  engine::Routine CheckMyTrain();
  engine::Routine CheckCubeTargetAndMove();
  engine::Routine MoveToCenter();
  engine::Routine ChaseMyTrain(float dSqr, glm::vec3 myTrainPos);
  engine::Routine RunAwayFromMyTrain(float dSqr, glm::vec3 myTrainPos);

 protected:
  void Disabled() override;

 private:
  using Candidate = std::pair<float, engine::Ref<Cube>>;
  static Train* MyTrain();
  glm::vec3 Position() const;
  void Pause();
  void Resume();
  void ResetBehaviour();
  /// Collects the nearest eatable, loose, unclaimed cubes into `nearestCubes`.
  void CollectNearestCubes();
  void AddNearest(float key, Cube& cube);
  /// Gives up `cubeTarget`, and its claim when it is this opponent's.
  void DropTarget();
  void ReleaseClaim();

  engine::RoutineHandle eatAndMoveRoutine;
  engine::RoutineHandle checkMyTrainRoutine;
  // The nearest candidates, nearest first: the first MAX_TARGET_PROBES of all candidates
  // sorted by squared distance, a distance already present not added twice.
  std::array<Candidate, MAX_TARGET_PROBES> nearestCubes{};
  std::size_t nearestCount = 0;
};
