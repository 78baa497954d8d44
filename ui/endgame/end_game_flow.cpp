#include "ui/endgame/end_game_flow.hpp"

#include "match/game_manager.hpp"

void EndGameFlow::Open(GameState stage) {
  endStage = stage;
  ++opened;
  const GameManager* gm = GameManager::I();
  const bool revivable = stage != GameState::Win && gm && gm->CanRevive();
  panel = revivable ? Panel::Revive : Panel::Reward;
}

void EndGameFlow::AcceptRevive() {
  if (panel != Panel::Revive) return;
  panel = Panel::Closed;
  GameManager* gm = GameManager::I();
  if (!gm) return;
  if (endStage == GameState::TimeOut)
    gm->AddTime();
  else
    gm->Revive();
}

void EndGameFlow::GoHome() {
  panel = Panel::Closed;
  if (GameManager* gm = GameManager::I()) gm->RestartGame();
}
