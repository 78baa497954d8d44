#pragma once

#include "config/big_cube_boss_setting_sheet.hpp"
#include "config/game_setting_sheet.hpp"
#include "config/item_setting_sheet.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"
#include "framework/developer_console.hpp"
#include "framework/singleton.hpp"
#include "match/game_state.hpp"
#include "profile/game_mode.hpp"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CubeResource;
class Map;
struct SerializableSet;
class MapCreator;
class Train;
class TrainManager;
class ItemManager;

/// The match controller: the match's state machine, its mode, its clocks (the countdown of
/// Hunting and Event, the speed ramp and boss waves of Survival), the per-match counters, the
/// revive allowance and the small-cube sweep. The loading sequence drives it through
/// `SetGameMode` → `Prepare` → `Run`; trains and the roster report deaths and kills; the
/// end-of-match flow calls `Revive`, `AddTime` and `RestartGame`. A scene singleton; main
/// thread only. Every routine it starts is owned by it and stopped by `RestartGame`.
class GameManager : public Quilnar::Singleton<GameManager> {
 public:
  /// Wired by the scene (may stay empty in tests: the steps that need them are skipped).
  engine::Ref<TrainManager> trainManager;
  engine::Ref<MapCreator> mapCreator;
  engine::Ref<ItemManager> itemManager;
  /// The developer console, created at start-up only for the developer name (and kept
  /// across scene loads); may stay empty.
  engine::Template<Quilnar::DeveloperConsole> debugConsole;
  /// Objects that are on only in Event matches.
  std::vector<engine::Ref<engine::SceneObject>> eventModeObjs;

  /// The shipped sheets, turned into tables by `StartUp`.
  std::shared_ptr<const SerializableSet> serializableSet;
  /// Installed as the resource singleton by `StartUp`; kept alive by the scene.
  std::shared_ptr<CubeResource> cubeResource;

  GameMode Mode = GameMode::Hunting;
  /// The arena of the current match.
  engine::Ref<::Map> Map;
  GameState Stage = GameState::Prepare;
  /// Seconds left on the Hunting and Event countdown.
  int RemainTime = 0;
  /// Game speed factor: multiplies every train's speed and turn rate.
  float SpeedScale = 1.0f;
  /// Settings rows with key 0; set at start-up (or by tests).
  std::shared_ptr<const GameSettingSheet> Setting;
  std::shared_ptr<const ItemSettingSheet> ItemSetting;
  std::shared_ptr<const BigCubeBossSettingSheet> BigCubeBossSetting;
  /// Clock reading at `Run`: game clock in Hunting, real clock otherwise (seconds).
  double StartGameTime = 0.0;
  int KillNumber = 0;
  int EventItemNumber = 0;
  int UserSpeedUp = 0;
  int HighestScore = 0;
  bool IsGodlike = false;
  /// Loose-cube target of this match before halving.
  int freeCubeMax = 0;
  std::int64_t maxReviveCount = 3;
  /// Revives used; `INT_MAX` means no revive is allowed any more (surrender).
  int useReviveCount = 0;
  /// 0, 5 or 10: the level below which cubes are swept out (Survival).
  int MinCubeLevel = 0;
  /// The values `MinCubeLevel` is raised to as the player grows, in order.
  static constexpr int RAISED_MIN_CUBE_LEVEL = 5;
  static constexpr int TOP_MIN_CUBE_LEVEL = 10;
  /// Room readied before a match for routines beyond those running, and idle routine
  /// frames per frame size in use.
  static constexpr std::size_t SPARE_ROUTINES = 512;
  static constexpr std::size_t SPARE_ROUTINE_FRAMES = 64;
  /// Room readied before a match in the scene's walks for components made during it.
  static constexpr std::size_t SPARE_COMPONENTS = 2048;

  /// The speed factor of the match in the scene, 1 when there is none.
  static float CurrentSpeedScale();
  int MaxFreeCube() const { return MinCubeLevel <= 0 ? freeCubeMax : freeCubeMax / 2; }
  static std::int64_t MAX_REVIVE_HUNTING();
  static std::int64_t MAX_REVIVE_SURVIVAL();
  bool InfiniteRevive() const { return maxReviveCount >= 100; }
  bool CanRevive() const { return useReviveCount != INT_MAX && (InfiniteRevive() || useReviveCount < maxReviveCount); }

  /// One boss wave computed from the player's head level.
  struct BossWave {
    float speed = 0.0f;
    float scale = 1.0f;
    int count = 1;
  };
  static BossWave ComputeBossWave(const BigCubeBossSettingSheet& setting, int headLevel);

  /// Start-up, once the scene has wired the fields: frame rate and quality level by device
  /// memory, the sheet tables and the three settings rows (a missing row 0 throws), the
  /// resource table, the profile (loaded, `Init`, one more launch, saved) and the
  /// developer-name check (logging, and the developer console from `debugConsole`).
  void StartUp();
  /// The developer console made by `StartUp`, or nullptr.
  Quilnar::DeveloperConsole* DebugConsole() const { return console.Get(); }
  /// Fixes the mode and the revive allowance (before loading).
  void SetGameMode(GameMode mode);
  /// Back to the home screen: `Prepare` state, no revive used.
  void Init();
  /// Routine: builds the match (arena, loose cubes, items, opponents, player's train,
  /// "level_start"). Run it on this manager (`StartPrepare`) and wait for its end.
  engine::Routine Prepare();
  engine::RoutineHandle StartPrepare();
  /// Starts the match: the mode's clock, every opponent, the player's shield; `Running`.
  void Run();
  /// Ends a running match with `endStage` and opens the end-of-match popup; refused (logged)
  /// when the match is not running.
  void EndGame(GameState endStage);
  /// A kill credited to the player's train: counts, banners, streak, emoji.
  void OnIKillTrain();
  /// After a paid revive: the player's train rebuilt at its place of death.
  void Revive();
  /// After a paid revive of a timed-out match: `extraTime` more seconds.
  void AddTime();
  /// Tops the loose cubes up to `MaxFreeCube`: only the cubes missing right now are made.
  void CheckNumberAndSpawnCube();
  /// Raises `MinCubeLevel` one step when the player's level calls for it, then sweeps.
  void CheckAndDestroySmallCube();
  /// The player's head reached a Survival milestone level (`skinId`, `level`): the milestone
  /// offer opens (freezing the game until it is answered), then the small-cube sweep.
  void OnSurvivalMilestone(int skinId, int level);
  /// The roster's last Hunting opponent is gone: a win now, or at the revive when the
  /// player is dead.
  void OnLastOpponentGone();
  /// Tears the match down and returns home (`Init`).
  void RestartGame();

  /// The routines' handles, for the end-of-match flow and tests.
  bool CountdownRunning() const { return countDownRoutine.IsRunning(); }
  bool FreezePending() const { return freezeRoutine.IsRunning(); }
  /// Bosses spawned by the waves of this match.
  int BossesSpawned() const { return bossesSpawned; }

 protected:
  void Started() override;

 private:
  engine::Routine CountDownGameTime();
  engine::Routine IncSpeedPer10s();
  engine::Routine ShowSpeedUpHint();
  engine::Routine CreateBigBoss();
  engine::Routine FreezeAfter(double realSeconds);
  void IncSpeedScale();
  void FinishRevive();
  void StopMatchRoutines();
  /// Readies the cube queues and number materials for the trains in play (see
  /// `CubePool::PrewarmForMatch`), so that play makes no cube objects.
  void PrewarmCubes();
  void LogLevelStart() const;
  void LogLevelEnd(GameState endStage);
  double MatchClock() const;

  engine::Ref<Quilnar::DeveloperConsole> console;
  int killStreak = 0;
  double lastKillTime = 0.0;
  int bossesSpawned = 0;
  bool winPending = false;
  engine::RoutineHandle countDownRoutine;
  engine::RoutineHandle incTimeScaleRoutine;
  engine::RoutineHandle showSpeedUpTut;
  engine::RoutineHandle createBigBossRoutine;
  engine::RoutineHandle freezeRoutine;
};
