/*
 * Keeps the books around a match: the revive allowance, the return home, kill streaks, the supply
 * of loose cubes and the strength of boss waves. `Init` resets the stage, the revive count and a
 * pending win, but the kill counters are reset by `Run`. `MinCubeLevel` links the cube steps,
 * since raising it from 0 halves the `MaxFreeCube` that both the sweep and the top-up read.
 */
#include "match/game_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/remote_keys.hpp"
#include "ui/endgame/new_cube_popup.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>

float GameManager::CurrentSpeedScale() {
  const GameManager* gm = I();
  return gm ? gm->SpeedScale : 1.0f;
}

std::int64_t GameManager::MAX_REVIVE_HUNTING() { return AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_HUNTING); }
std::int64_t GameManager::MAX_REVIVE_SURVIVAL() { return AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_SURVIVAL); }

void GameManager::SetGameMode(GameMode mode) {
  Mode = mode;
  maxReviveCount = mode == GameMode::Survival ? MAX_REVIVE_SURVIVAL() : MAX_REVIVE_HUNTING();
}

void GameManager::Started() { Init(); }

void GameManager::Init() {
  Stage = GameState::Prepare;
  useReviveCount = 0;
  winPending = false;
  MatchTrace::Note("stage", {{"stage", "Prepare"}});
  if (InGameUI* ui = InGameUI::I()) ui->Hide();
  if (HomeUI* home = HomeUI::I()) {
    home->Show();
    home->ShowDemoTrain();
    home->CheckAndShowAutoPopup();
  }
}

void GameManager::CheckNumberAndSpawnCube() {
  CubePool* pool = CubePool::I();
  if (!pool) return;
  int held = 0;
  if (const TrainManager* roster = TrainManager::I())
    roster->ForEachTrain([&held](const Train& t) { held += t.Count(); });
  // Active cubes include those in trains, so these are taken off first. With a target of 100, 130
  // active and 50 held, 80 are loose and 20 are missing; a negative result makes none.
  const int missing = MaxFreeCube() - (pool->ActiveCubesCount() - held);
  for (int i = 0; i < missing; ++i)
    if (glm::vec3 pos; pool->TakeCubePosition(pos)) pool->SpawnRandomCube(pos);
}

void GameManager::OnIKillTrain() {
  ++KillNumber;
  InGameUI* ui = InGameUI::I();
  const TrainManager* roster = TrainManager::I();
  if (ui && roster && roster->MyTrain) ui->ShowEmoji(EmojiType::Kill, *roster->MyTrain, 1.0f);
  if (CameraManager* cams = CameraManager::I())
    cams->Shake(CameraManager::KILL_SHAKE_TIME, CameraManager::KILL_SHAKE_STRENGTH);
  if (ui && KillNumber == 1) ui->ShowKillNoti(0);
  const double now = GetEngine().GetClock().GameTime();
  // A gap of exactly 7 s starts again at 1. A streak of 2 shows notice 1; a streak of 5 shows
  // notice 4 and sets `IsGodlike`, which outlasts the streak.
  killStreak = now - lastKillTime < 7.0 ? killStreak + 1 : 1;
  lastKillTime = now;
  if (killStreak >= 2) {
    if (ui) ui->ShowKillNoti(killStreak - 1);
    if (killStreak >= 5) IsGodlike = true;
  }
}

void GameManager::CheckAndDestroySmallCube() {
  TrainManager* roster = TrainManager::I();
  const int level = roster ? roster->GetMyTrainHeadLevel() : 0;
  // One step per call: a player at level 25 with a minimum of 0 gets 5 now and 10 only on a later
  // call.
  if (MinCubeLevel == 0 && level > 9)
    MinCubeLevel = RAISED_MIN_CUBE_LEVEL;
  else if (MinCubeLevel == RAISED_MIN_CUBE_LEVEL && level >= 20)
    MinCubeLevel = TOP_MIN_CUBE_LEVEL;
  else
    return;
  if (roster) roster->ForEachTrainReversed([this](Train& t) { t.RemoveSmallCube(MinCubeLevel); });
  if (CubePool* pool = CubePool::I()) pool->CreateNewCubeLevel(MaxFreeCube());
}

void GameManager::OnSurvivalMilestone(int skinId, int level) {
  if (engine::Log::IsEnabled())
    engine::Log::Info("Survival milestone skin=" + std::to_string(skinId) + " level=" + std::to_string(level));
  if (PopupManager* popups = PopupManager::I())
    if (NewCubePopup* offer = popups->Show<NewCubePopup>()) offer->SetData(skinId, level);
  CheckAndDestroySmallCube();
}

GameManager::BossWave GameManager::ComputeBossWave(const BigCubeBossSettingSheet& setting, int headLevel) {
  const float level = static_cast<float>(headLevel);
  BossWave wave;
  // With speed 4 and 0.1 per level, level 10 gives 5, while level 30 would give 7 and is held at
  // 6.
  wave.speed = std::min(setting.speed + setting.incSpeedPerLevel * level, 1.5f * setting.speed);
  wave.scale = 1.0f + std::min(0.05f * level, 1.0f);
  // Whole division: at 10 levels per boss, level 5 gives 0 and is raised to 1. A setting of 0 or
  // less skips the division.
  wave.count = setting.incBossPerLevel > 0 ? std::clamp(headLevel / setting.incBossPerLevel, 1, TrainManager::MAX_BOSSES_PER_WAVE) : 1;
  return wave;
}
