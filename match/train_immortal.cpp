// The plain shield a train gets at the start of a match and after a revive.
#include "engine/core/engine.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"

void Train::ActiveImmortal() {
  const GameManager* gm = GameManager::I();
  const double seconds = gm && gm->ItemSetting ? gm->ItemSetting->immortalTime : 3.0;
  IsImmortal = true;
  StartRoutine(ImmortalFor(seconds));
}

engine::Routine Train::ImmortalFor(double seconds) {
  co_await engine::WaitSeconds{seconds};
  IsImmortal = false;
}
