#pragma once

#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"

#include <glm/glm.hpp>
#include "profile/game_mode.hpp"

#include <memory>

namespace engine {
class Engine;
}
class CubePool;
class EndGameFlow;
class InGameUI;
class CubeResource;
class FlagResource;
class GameManager;
class InputManager;
class ItemManager;
class MapCreator;
class Train;
class TrainManager;

namespace app {

/// The scene the headless runner plays in: one object per match manager (controller,
/// cube pool, roster, arenas, items, display, steering) with their templates, and the
/// steps that take one match from its preparation to home. Owned by the runner for one
/// engine; main thread only.
class MatchScene {
 public:
  explicit MatchScene(engine::Engine& engine);
  ~MatchScene();
  /// Builds the match of `mode`: arena, loose cubes, items, opponents, the player's train.
  void Prepare(GameMode mode);
  /// Starts the match (the controller's `Run`).
  void Run();
  /// The match is running.
  bool Running() const;
  /// Without a bot: one touch, which starts the player's train straight ahead.
  void RunStraight();
  /// Answers the end-of-match flow as a player would; true when the match goes on (revived).
  bool AnswerEnd();
  /// Takes the reward and presses home: the match is torn down.
  void GoHome();
  /// Stays home a little: what the services queued is sent.
  void Idle();

 private:
  void RunUntilDone(const engine::RoutineHandle& routine);

  engine::Engine& game;
  std::unique_ptr<CubeResource> cubes;
  std::unique_ptr<FlagResource> flags;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  MapCreator* creator = nullptr;
  ItemManager* items = nullptr;
  InputManager* input = nullptr;
  InGameUI* ui = nullptr;
  EndGameFlow* flow = nullptr;
};

}  // namespace app
