#include "match/big_cube_boss.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

void InGameUI::ShowBigCubeBossWarning(BigCubeBoss& boss) {
  warnedBoss = &boss;
  ++bossWarnings;
}

int InGameUI::GetMyRankIdx() const {
  const TrainManager* roster = TrainManager::I();
  if (!roster) return 0;
  const Train* mine = roster->MyTrain.Get();
  int above = 0;
  for (std::size_t i = 0; i < leaderboardTrains.size(); ++i) {
    const Train* t = leaderboardTrains[i].train.Get();
    if (mine && t == mine) return static_cast<int>(i);
    if (t && !t->IsMyTrain() && leaderboardTrains[i].level > roster->GetMyTrainHeadLevel()) ++above;
  }
  return above;
}

long long InGameUI::Score() const {
  const TrainManager* roster = TrainManager::I();
  const int level = roster ? roster->GetMyTrainHeadLevel() : 0;
  return 1LL << std::min(level + 1, 62);
}
