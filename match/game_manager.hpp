#pragma once

#include "config/game_setting_sheet.hpp"
#include "engine/core/handle.hpp"
#include "framework/singleton.hpp"
#include "match/game_state.hpp"
#include "profile/game_mode.hpp"

#include <memory>

class Map;
class Train;

/// The match controller. This part holds what trains, cubes and the pool ask of it: the
/// mode, the state, the game speed factor, the settings row, the arena, the level below
/// which cubes are swept out, the player's best level and kills, the loose-cube top-up,
/// the kill count and the small-cube sweep. The match's clocks, its preparation, its end
/// and revives are built on top of these. A scene singleton; main thread only.
class GameManager : public Quilnar::Singleton<GameManager> {
 public:
  GameMode Mode = GameMode::Hunting;
  GameState Stage = GameState::Prepare;
  /// Game speed factor: multiplies every train's speed and turn rate.
  float SpeedScale = 1.0f;
  /// Game settings (the sheet's row 0); set when the configuration is loaded.
  std::shared_ptr<const GameSettingSheet> Setting;
  /// The arena of the current match.
  engine::Ref<::Map> Map;
  /// 0, 5 or 10: the level below which cubes are swept out (Survival).
  int MinCubeLevel = 0;
  /// Highest head level the player's train reached in this match.
  int HighestScore = 0;
  /// Kills credited to the player's train in this match.
  int KillNumber = 0;
  /// Event items collected by the player's train in this match.
  int EventItemNumber = 0;
  /// The player reached a kill streak of 5.
  bool IsGodlike = false;
  /// Speed-ups fired by the player's quick second touch in this match.
  int UserSpeedUp = 0;
  /// Loose-cube target of this match before halving.
  int freeCubeMax = 0;

  /// The speed factor of the match in the scene, 1 when there is none.
  static float CurrentSpeedScale();
  /// The loose-cube target: `freeCubeMax`, halved once small cubes are swept out.
  int MaxFreeCube() const { return MinCubeLevel <= 0 ? freeCubeMax : freeCubeMax / 2; }

  /// Tops the loose cubes up to `MaxFreeCube`: only the cubes missing right now are made.
  void CheckNumberAndSpawnCube();
  /// A kill credited to the player's train: counts, streak, emoji.
  void OnIKillTrain();
  /// Raises `MinCubeLevel` one step when the player's level calls for it, then sweeps.
  void CheckAndDestroySmallCube();
  /// The player's head reached a Survival milestone level (`skinId`, `level`).
  void OnSurvivalMilestone(int skinId, int level);
  /// Ends a running match with `endStage`; refused (logged) when the match is not running.
  void EndGame(GameState endStage);

 private:
  int killStreak = 0;
  double lastKillTime = 0.0;
};
