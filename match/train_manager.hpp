#pragma once

#include "arena/map.hpp"
#include "config/info_player_sheet.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "framework/singleton.hpp"
#include "match/big_cube_boss.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <vector>

class Cube;
class Train;

/// What an opponent is beyond a `Train`: filled by the opponents' module (its `Init` with
/// difficulty, identity and trail, and its `Run`). Empty hooks make a plain train that
/// runs straight ahead, which serves tests and a scene without opponents' behaviour.
struct OpponentHooks {
  std::function<void(Train& train, Cube& head, int skinId, int difficulty, const InfoPlayerSheet* identity)> Init;
  std::function<void(Train& train)> Run;
};

/// The roster of a match's trains: creates the player's train and the opponents (names,
/// lengths, levels, difficulty), replaces dead opponents in Survival and Event, declares
/// the Hunting win, remembers the player's train at its death for a revive, spawns the
/// bosses and tears everything down between matches. A scene singleton; main thread only.
class TrainManager : public Quilnar::Singleton<TrainManager> {
 public:
  /// Head level of the player's train when the match starts with the big cube.
  static constexpr int CUBE_BIG_NUMBER = 5;
  static constexpr glm::vec3 MY_TRAIN_START_POS{0.0f, 0.0f, 0.0f};
  /// Base opponent difficulty of Hunting and Event matches.
  static constexpr int HUNTING_DIFFICULTY = 2;
  /// Longest opponent name ("AITrain" + number + "(" + identity + ")"); longer ones are cut.
  static constexpr std::size_t OPPONENT_NAME_ROOM = 96;

  /// The player's train and an opponent.
  engine::Template<Train> trainTemplate;
  engine::Template<Train> aiTrainTemplate;
  OpponentHooks opponentHooks;

  /// The boss, spawned from the engine's object pool.
  engine::Template<BigCubeBoss> bigCubeBossTemplate;
  /// The player's train; empty while dead and between matches.
  engine::Ref<Train> MyTrain;
  /// Live opponents, in creation order.
  std::vector<engine::Ref<Train>> aiTrains;
  /// Levels of the player's cubes at its last death, head first.
  std::vector<int> saveMyLevel;
  glm::vec3 myDiePos{0.0f};
  glm::quat myDieRot{1.0f, 0.0f, 0.0f, 0.0f};
  /// The player's train starts at `CUBE_BIG_NUMBER`.
  bool StartWithBigCube = false;
  /// Opponent identities in a random order, drawn before each match.
  std::vector<std::shared_ptr<const InfoPlayerSheet>> randomArrPlayerInfo;
  /// Opponents of the current match.
  int totalAI = 0;
  /// Opponents created since the application started; never reset.
  int aiTrainId = 0;

  void SetBigCube(bool bigCube) { StartWithBigCube = bigCube; }
  /// Shuffles the identity sheet (a uniform key per row), stores and returns the order.
  const std::vector<std::shared_ptr<const InfoPlayerSheet>>& RandomPlayerInfo();
  /// Routine: the opponents of a new match, one per frame; they stand until `RunAllAI`.
  engine::Routine InitAITrain();
  /// Creates the player's train: at the start (`isRevive` false) or at its place of death.
  Train& InitMyTrain(bool isRevive);
  /// Starts every opponent, in list order.
  void RunAllAI();
  /// An opponent of `arrCubeLevel` (head first) with `difficultyLevel`, appended to `aiTrains`.
  Train& CreateAiTrain(const std::vector<int>& arrCubeLevel, int difficultyLevel);
  /// `headCubeLevel` followed by a random strictly decreasing choice of the 5 levels below
  /// it (not below the match's `MinCubeLevel`).
  std::vector<int> CreateRandomCubeLevel(int headCubeLevel) const;
  /// Survival and Event: opponents made (and started) until `totalAI` live.
  void FillAITrain();
  /// Rebuilds the player's train's head at its place of death, shielded, heading +z.
  void Revive();
  /// Routine: kills every opponent without drop, the last first, one per frame.
  engine::Routine KillAllAITrain();
  /// Bosses spawned and not yet returned (for the teardown).
  int ActiveBossCount() const;
  /// Before a match runs, with its trains in play: readies the object pool with a spare
  /// opponent (a replacement is made in the step of a death, before the dead train is back
  /// in the pool), the accessories, trails and bursts of every train template in play (one
  /// per train that may hold them at once, replacements included) and two full boss waves,
  /// so that powers, deaths and waves make no objects during play. Draws no random numbers.
  void PrewarmForMatch();
  /// Most bosses of one wave.
  static constexpr int MAX_BOSSES_PER_WAVE = 3;
  /// Pick-up bursts of the player's train readied (each plays for under half a second).
  static constexpr std::size_t TAKE_ITEM_BURSTS = 4;

  /// Calls `f(train)` for the opponents in list order, then the player's train.
  template <class F>
  void ForEachTrain(F&& f) const {
    for (const engine::Ref<Train>& t : aiTrains)
      if (Train* train = t.Get()) f(*train);
    if (Train* mine = MyTrain.Get()) f(*mine);
  }
  /// The same in reverse: the player's train, then the opponents from the last.
  template <class F>
  void ForEachTrainReversed(F&& f) const {
    if (Train* mine = MyTrain.Get()) f(*mine);
    for (std::size_t i = aiTrains.size(); i-- > 0;)
      if (i < aiTrains.size())
        if (Train* train = aiTrains[i].Get()) f(*train);
  }

  /// Every dying train reports here.
  void OnTrainDie(Train& train);
  void RemoveAITrain(Train& train);
  /// Remembers the player's levels and head pose as it dies.
  void SaveMyTrainInfo();
  /// The player's head level, or the saved one without a player's train.
  int GetMyTrainHeadLevel() const;
  /// The player's train position, or where it died.
  glm::vec3 GetMyTrainPos() const;
  /// A boss from the object pool, run across the player's position from a random side.
  BigCubeBoss* CreateBigBoss(float bossSpeed, float scale);
  /// Teardown: every train destroyed, its cubes left loose.
  void DestroyAll();
  /// Tells the map's placement rules where the trains are.
  void WireSurroundings(MapSurroundings& surroundings);

 protected:
  void Created() override;

 private:
  void StartOpponent(Train& train);
  void NameOpponent(Train& train, const InfoPlayerSheet* identity);
  void FillRandomCubeLevel(int headCubeLevel, std::vector<int>& levels) const;
  /// Reused by replacements, which happen inside a physics step.
  std::vector<int> levelScratch = std::vector<int>(8);
  bool warnedNoIdentity = false;
  /// Bosses handed out by `CreateBigBoss`; returned to the pool by the teardown.
  std::vector<engine::Ref<BigCubeBoss>> bosses;
};
