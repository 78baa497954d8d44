/*
 * Decides what follows a finished match and writes its result to the profile. `Open` picks the
 * revive offer or the reward; a declined offer ends in the same `ShowReward`, which reads the
 * match's figures and passes them straight to `CommitMatch`. Nothing is written here while a
 * revive is offered or taken. `committed` is cleared only in `Open`, so one opening pays at most
 * once.
 */
#include "ui/endgame/end_game_flow.hpp"

#include "config/coin_reward_base_sheet.hpp"
#include "config/default_return_kind.hpp"
#include "engine/core/log.hpp"
#include "match/game_manager.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>

namespace {
// Skin ids and effect ids are separate series that go to different setters, so the 2 of a skin and
// the 2 of an effect do not clash.
constexpr int SCORE_2048_SKIN = 1;
constexpr int SCORE_1M_SKIN = 2;
constexpr int SCORE_1B_SKIN = 3;
constexpr int PLAY_10_FX_ID = 2;
constexpr int KILL_30_FX_ID = 4;
constexpr int KILL_100_FX_ID = 13;
constexpr int GODLIKE_SKIN = 12;
}  // namespace

void EndGameFlow::Open(GameState stage) {
  endStage = stage;
  ++opened;
  committed = false;
  const GameManager* gm = GameManager::I();
  const bool revivable = stage != GameState::Win && gm && gm->CanRevive();
  panel = revivable ? Panel::Revive : Panel::Reward;
  if (panel == Panel::Reward) ShowReward();
}

// Closes the panel before calling the match, so that a second answer fails the panel check.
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

void EndGameFlow::DeclineRevive() {
  if (panel != Panel::Revive) return;
  panel = Panel::Reward;
  ShowReward();
}

// With sheet values rank 5, cubeLevel 2, win 50 and killOtherTrain 3, a Hunting win at rankIdx 2,
// level 12 and 4 kills gives 5×8 + 2×12 + 50 + 3×4 = 126.
std::int64_t EndGameFlow::ComputeReward(const CoinRewardBaseSheet& sheet, GameMode mode, int rankIdx, int level,
                                        int kills, bool won) {
  std::int32_t r = sheet.rank * std::max(0, 10 - rankIdx) + sheet.cubeLevel * std::min(level, 200);
  if (mode == GameMode::Hunting) {
    if (won) r += sheet.win;
    r += sheet.killOtherTrain * kills;
  }
  return r;
}

void EndGameFlow::ShowReward() {
  const GameManager* gm = GameManager::I();
  const TrainManager* roster = TrainManager::I();
  const InGameUI* ui = InGameUI::I();
  rankIdx = ui ? ui->GetMyRankIdx() : 0;
  killNumber = gm ? gm->KillNumber : 0;
  cubeLevel = std::max(roster ? roster->GetMyTrainHeadLevel() : 0, 1);
  const GameMode mode = gm ? gm->Mode : GameMode::Hunting;
  try {
    const auto sheet = CoinRewardBaseSheet::Get(0, DefaultReturnKind::Exception);
    reward = ComputeReward(*sheet, mode, rankIdx, cubeLevel, killNumber, endStage == GameState::Win);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "EndGameFlow reward");
    // A missing sheet costs only the reward: the match is still committed below with its kills and
    // counts.
    reward = 0;
  }
  CommitMatch();
}

void EndGameFlow::CommitMatch() {
  if (committed) return;
  committed = true;
  const GameManager* gm = GameManager::I();
  const GameMode mode = gm ? gm->Mode : GameMode::Hunting;
  UserData& user = UserData::Cache();
  if (mode == GameMode::Event) {
    user.eventItem += reward;
  } else {
    // Rank 1 adds to the streak, ranks 2 and 3 leave it, 4 to 6 take one off, and from 7 on the
    // whole streak is subtracted.
    if (mode == GameMode::Hunting && cubeLevel >= 4) {
      const int rank = rankIdx + 1;
      if (rank == 1)
        user.AddWinStreak(1);
      else if (rank >= 4 && rank <= 6)
        user.AddWinStreak(-1);
      else if (rank >= 7)
        user.AddWinStreak(-user.winStreak);
    }
    user.AddCoin(reward, "EndGame");
  }
  user.killCount += killNumber;
  user.IncEndGameCount(mode);
  user.SetHighestCube(mode, cubeLevel);
  if (gm && gm->IsGodlike) ++user.godlikeCount;
  // Runs after the counters above, so the match that reaches a threshold unlocks its prize itself.
  CheckAndUnlockSkin(user);
  user.Save();
  UserData::PushDelayCoinLog();
}

void EndGameFlow::CheckAndUnlockSkin(UserData& user) {
  const int highest = user.HighestCube();
  if (highest > 9) {
    user.SetOwnedSkin(SCORE_2048_SKIN, true);
    if (highest > 18) {
      user.SetOwnedSkin(SCORE_1M_SKIN, true);
      if (highest > 28) user.SetOwnedSkin(SCORE_1B_SKIN, true);
    }
  }
  if (user.TotalEndGame() > 9) user.SetOwnedFx(PLAY_10_FX_ID);
  if (user.killCount >= 30) {
    user.SetOwnedFx(KILL_30_FX_ID);
    if (user.killCount >= 100) user.SetOwnedFx(KILL_100_FX_ID);
  }
  if (user.godlikeCount >= 3) user.SetOwnedSkin(GODLIKE_SKIN, true);
}

void EndGameFlow::GoHome() {
  panel = Panel::Closed;
  if (GameManager* gm = GameManager::I()) gm->RestartGame();
}
