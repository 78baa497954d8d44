// The match's end, revives and teardown.
#include "arena/item_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/skill_type.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "services/audio_manager.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>
#include <string>

namespace {
constexpr int WIN_5_HUNTING_SKIN = 18;
constexpr double DEATH_FREEZE_DELAY = 0.25;
}  // namespace

void GameManager::EndGame(GameState endStage) {
  if (Stage != GameState::Running) {
    engine::Log::Error(std::string("EndGame but Stage=") + GameStateName(Stage));
    return;
  }
  // Set before the steps below, so that any `EndGame` call made during them is refused.
  Stage = endStage;
  // What the match's steps kept back (ad revenue, analytics properties) is written now.
  GetEngine().DeferSaves(false);
  MatchTrace::Note("stage", {{"stage", GameStateName(endStage)}});
  // Only a win stops the countdown here. After a death it can go on ticking without lowering
  // `RemainTime`, so a revived match carries on from the same second; on a timeout the routine
  // returns by itself.
  if (endStage == GameState::Win) countDownRoutine.Stop();
  freezeRoutine.Stop();
  // A timeout that can still be revived freezes at once; any other end leaves `DEATH_FREEZE_DELAY`
  // of real time before game time stops.
  if (endStage == GameState::TimeOut && CanRevive())
    GetEngine().GetClock().SetTimeScale(0.0f);
  else
    freezeRoutine = StartRoutine(FreezeAfter(DEATH_FREEZE_DELAY));
  // Logged before the end-of-match popup opens: the popup commits the match to the profile,
  // and "level_end" and the records it reads ("win_streak", the highest cubes behind "hs")
  // are the ones the match was played with.
  LogLevelEnd(endStage);
  if (PopupManager* popups = PopupManager::I()) popups->Show<EndGamePopup>();
}

engine::Routine GameManager::FreezeAfter(double realSeconds) {
  co_await engine::WaitRealSeconds{realSeconds};
  GetEngine().GetClock().SetTimeScale(0.0f);
}

// Logs the event first and updates the profile after, so the win and death counters are raised
// only once it has been logged. A standard exception is caught and logged here, so `EndGame` still
// goes on to its popup.
void GameManager::LogLevelEnd(GameState endStage) {
  try {
    // `Run` took `StartGameTime` from this same clock, which depends on `Mode`; changing the mode
    // during a match would subtract readings of two different clocks.
    const double playTime = MatchClock() - StartGameTime;
    const TrainManager* roster = TrainManager::I();
    const InGameUI* ui = InGameUI::I();
    const int level = roster ? roster->GetMyTrainHeadLevel() : 0;
    UserData& user = UserData::Cache();
    AnalyticsManager::LogEvent("level_end", {{"mode", std::string(GameModeName(Mode))},
                                             {"stage", GameStateName(endStage)},
                                             {"rank", std::to_string((ui ? ui->GetMyRankIdx() : 0) + 1)},
                                             {"number", std::to_string(level)},
                                             {"play_time", playTime},
                                             {"kill", KillNumber},
                                             {"revive", useReviveCount},
                                             {"speed_up", UserSpeedUp},
                                             {"big_cube", AnalyticsManager::TextBool(roster && roster->StartWithBigCube)},
                                             {"win_streak", user.winStreak}});
    if (Mode == GameMode::Hunting && endStage == GameState::Win) {
      ++user.win;
      // A best time of 0 means none yet.
      user.bestTime = user.bestTime > 0.0f ? std::min(user.bestTime, static_cast<float>(playTime)) : static_cast<float>(playTime);
      if (user.win >= 5) user.SetOwnedSkin(WIN_5_HUNTING_SKIN, true);
      user.Save();
    }
    if (endStage == GameState::Die) {
      ++user.deadCount;
      user.Save();
      AnalyticsManager::SetUserProperty("dead", user.deadCount);
    }
    // An empty list counts as 0, and a level equal to the best is reported too.
    const int best = user.highestCube.empty() ? 0 : *std::max_element(user.highestCube.begin(), user.highestCube.end());
    if (level >= best) AnalyticsManager::SetUserProperty("hs", level);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "GameManager.EndGame");
  }
}

void GameManager::Revive() {
  TrainManager* roster = TrainManager::I();
  if (roster && roster->MyTrain) {
    engine::Log::Error("MyTrain still alive");
    return;
  }
  // The train is rebuilt before `FinishRevive` sets the stage to Running, which `EndGame` below
  // requires.
  if (roster) roster->Revive();
  FinishRevive();
  // The last opponent died while the player was dead: the revived player has won.
  if (winPending) {
    // Cleared first, so that the kept win is used only once.
    winPending = false;
    EndGame(GameState::Win);
  }
}

void GameManager::AddTime() {
  if (Mode == GameMode::Survival || RemainTime > 0) return;
  RemainTime = Setting ? Setting->extraTime : 0;
  countDownRoutine.Stop();
  FinishRevive();
  // Started after `FinishRevive` has set Running, because the first tick comes at once: with 30
  // extra seconds it shows 30 and leaves 29.
  countDownRoutine = StartRoutine(CountDownGameTime());
}

// The steps shared by `Revive` and `AddTime`. The gift of one of each skill is saved before saves
// are deferred again.
void GameManager::FinishRevive() {
  UserData& user = UserData::Cache();
  for (SkillType type : {SkillType::Hammer, SkillType::Magnet, SkillType::Shield}) user.AddSkillNumber(type, 1);
  user.Save();
  if (InGameUI* ui = InGameUI::I()) ui->UpdateSkillButtonNumber();
  Stage = GameState::Running;
  GetEngine().DeferSaves(true);
  useReviveCount += 1;
  MatchTrace::Note("revive", {{"count", useReviveCount}, {"time_left", RemainTime}});
  MatchTrace::Note("stage", {{"stage", "Running"}, {"mode", GameModeName(Mode)}});
  // A freeze still pending from the end would stop the revived match.
  freezeRoutine.Stop();
  GetEngine().GetClock().SetTimeScale(1.0f);
}

void GameManager::OnLastOpponentGone() {
  // `EndGame` refuses a match that is not running, so the win is kept for `Revive`; `Init` and
  // `Run` drop it.
  if (Stage == GameState::Running)
    EndGame(GameState::Win);
  else
    winPending = true;
}

void GameManager::RestartGame() {
  // Neither `Init` nor `Run` resets this; left raised, it would halve the next match's loose
  // cubes.
  MinCubeLevel = 0;
  if (TrainManager* roster = TrainManager::I()) roster->DestroyAll();
  if (ItemManager* items = itemManager.Get()) items->DestroyAndStopRefillItem();
  if (CubePool* pool = CubePool::I()) pool->DespawnAll();
  // Stops a pending freeze before the time scale goes back to 1, or the home screen would freeze a
  // moment later.
  StopMatchRoutines();
  GetEngine().DeferSaves(false);
  GetEngine().GetClock().SetTimeScale(1.0f);
  UserData::ResetTrySkinAndFx();
  AudioManager::ChangeMusic(true);
  if (CameraManager* cams = CameraManager::I()) cams->SwitchHomeCam();
  Init();
}
