#pragma once

#include "arena/map.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "framework/singleton.hpp"
#include "match/big_cube_boss.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

class Train;

/// The roster of a match's trains: the player's train and the opponents in creation
/// order. This part holds what trains, cubes and bosses ask of it: who the trains are,
/// deaths, the player's train remembered at its death, and the bosses. Creating the
/// trains of a match is built on top of it. A scene singleton; main thread only.
class TrainManager : public Quilnar::Singleton<TrainManager> {
 public:
  /// Head level of the player's train when the match starts with the big cube.
  static constexpr int CUBE_BIG_NUMBER = 5;
  static constexpr glm::vec3 MY_TRAIN_START_POS{0.0f, 0.0f, 0.0f};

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
};
