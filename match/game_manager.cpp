#include "match/game_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "match/cube_pool.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

float GameManager::CurrentSpeedScale() {
  const GameManager* gm = I();
  return gm ? gm->SpeedScale : 1.0f;
}

void GameManager::CheckNumberAndSpawnCube() {
  CubePool* pool = CubePool::I();
  if (!pool) return;
  int held = 0;
  if (const TrainManager* roster = TrainManager::I())
    roster->ForEachTrain([&held](const Train& t) { held += t.Count(); });
  const int missing = MaxFreeCube() - (pool->ActiveCubesCount() - held);
  for (int i = 0; i < missing; ++i)
    if (glm::vec3 pos; pool->TakeCubePosition(pos)) pool->SpawnRandomCube(pos);
}

void GameManager::OnIKillTrain() {
  ++KillNumber;
  const TrainManager* roster = TrainManager::I();
  if (InGameUI* ui = InGameUI::I(); ui && roster && roster->MyTrain)
    ui->ShowEmoji(EmojiType::Kill, *roster->MyTrain, 1.0f);
  const double now = GetEngine().GetClock().GameTime();
  killStreak = now - lastKillTime < 7.0 ? killStreak + 1 : 1;
  lastKillTime = now;
  if (killStreak >= 5) IsGodlike = true;
}

void GameManager::CheckAndDestroySmallCube() {
  TrainManager* roster = TrainManager::I();
  const int level = roster ? roster->GetMyTrainHeadLevel() : 0;
  if (MinCubeLevel == 0 && level > 9)
    MinCubeLevel = 5;
  else if (MinCubeLevel == 5 && level >= 20)
    MinCubeLevel = 10;
  else
    return;
  if (roster) roster->ForEachTrainReversed([this](Train& t) { t.RemoveSmallCube(MinCubeLevel); });
  if (CubePool* pool = CubePool::I()) pool->CreateNewCubeLevel(MaxFreeCube());
}

void GameManager::OnSurvivalMilestone(int skinId, int level) {
  if (engine::Log::IsEnabled())
    engine::Log::Info("Survival milestone skin=" + std::to_string(skinId) + " level=" + std::to_string(level));
  CheckAndDestroySmallCube();
}

void GameManager::EndGame(GameState endStage) {
  if (Stage != GameState::Running) {
    if (engine::Log::IsEnabled()) engine::Log::Error(std::string("EndGame but Stage=") + GameStateName(Stage));
    return;
  }
  Stage = endStage;
  MatchTrace::Note("stage", {{"stage", GameStateName(endStage)}});
}
