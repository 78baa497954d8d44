// The match's preparation, start and timed routines.
#include "arena/item_manager.hpp"
#include "arena/map.hpp"
#include "arena/map_creator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>
#include <string>

engine::RoutineHandle GameManager::StartPrepare() { return StartRoutine(Prepare()); }

engine::Routine GameManager::Prepare() {
  engine::Log::Info("GameManager.Prepare mode=" + std::string(GameModeName(Mode)));
  co_await engine::NextFrame{};

  if (MapCreator* creator = mapCreator.Get()) {
    ::Map& map = creator->Create(Mode);
    Map = &map;
    if (CameraManager* cams = CameraManager::I()) cams->SwitchGameCam(map.mainCamera.Get());
  }
  co_await engine::NextFrame{};

  UserData& user = UserData::Cache();
  ++user.startGameCount;
  AnalyticsManager::SetUserProperty("ml", user.startGameCount);
  user.Save();
  if (Setting) freeCubeMax = Mode == GameMode::Survival ? Setting->maxFreeCubeEndless : Setting->maxFreeCube;
  if (CubePool* pool = CubePool::I(); pool && Map) {
    const engine::RoutineHandle layout = pool->StartRoutine(pool->InitStartFreeCube(freeCubeMax));
    co_await layout;
  }

  if (ItemManager* items = itemManager.Get(); items && Map) {
    const engine::RoutineHandle placing = items->StartCreateItem(*Map, Mode);
    co_await placing;
  }

  if (TrainManager* roster = TrainManager::I()) {
    const engine::RoutineHandle opponents = roster->StartRoutine(roster->InitAITrain());
    co_await opponents;
    roster->InitMyTrain(false);
  }
  PrewarmCubes();
  if (TrainManager* roster = TrainManager::I()) roster->PrewarmForMatch();
  // Routines of trains, cubes and items come and go all match long.
  engine::RoutineScheduler& routines = GetScene().Routines();
  routines.Reserve(routines.RunningCount() + SPARE_ROUTINES);
  engine::Routine::ReserveFrames(SPARE_ROUTINE_FRAMES);
  // Objects made mid-match (popups, effects outside the pools) join the scene's walks.
  GetScene().ReserveWalks(SPARE_COMPONENTS);
  co_await engine::NextFrame{};

  for (const engine::Ref<engine::SceneObject>& obj : eventModeObjs)
    if (engine::SceneObject* o = obj.Get()) o->SetOn(Mode == GameMode::Event);
  LogLevelStart();
}

void GameManager::PrewarmCubes() {
  CubePool* pool = CubePool::I();
  if (!pool) return;
  std::vector<int> skins;
  int opponents = 0;
  if (const TrainManager* roster = TrainManager::I()) {
    roster->ForEachTrain([&skins](const Train& t) { skins.push_back(t.SkinId); });
    opponents = roster->totalAI;
  }
  pool->PrewarmForMatch(skins, opponents);
  // Loose cubes are drawn at random levels: any one of them may come to hold the whole
  // field, so each gets a full field's worth of cubes (in play and idle). Once the minimum
  // level rises, the field (half as large) is all of that level.
  pool->PrewarmLoose(0, freeCubeMax);
  for (int level = std::max(pool->LowestDrawnLevel(), 1); level <= pool->HighestDrawnLevel(); ++level)
    pool->PrewarmLoose(level, freeCubeMax);
  for (int level : {RAISED_MIN_CUBE_LEVEL, TOP_MIN_CUBE_LEVEL}) pool->PrewarmLoose(level, freeCubeMax / 2);
}

void GameManager::LogLevelStart() const {
  try {
    const UserData& user = UserData::Cache();
    const TrainManager* roster = TrainManager::I();
    AnalyticsManager::LogEvent("level_start", {{"mode", std::string(GameModeName(Mode))},
                                               {"skinId", std::to_string(user.SkinId())},
                                               {"fxId", std::to_string(user.SpeedUpFxId())},
                                               {"big_cube", AnalyticsManager::TextBool(roster && roster->StartWithBigCube)}});
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "GameManager.Prepare level_start");
  }
}

double GameManager::MatchClock() const {
  const engine::Clock& clock = GetEngine().GetClock();
  return Mode == GameMode::Hunting ? clock.GameTime() : clock.RealTime();
}

void GameManager::Run() {
  engine::Log::Info("GameManager.Run mode=" + std::string(GameModeName(Mode)));
  SpeedScale = 1.0f;
  StopMatchRoutines();
  const bool survival = Mode == GameMode::Survival;
  if (survival) {
    incTimeScaleRoutine = StartRoutine(IncSpeedPer10s());
    createBigBossRoutine = StartRoutine(CreateBigBoss());
  } else {
    RemainTime = Setting ? Setting->levelTime : 0;
  }
  showSpeedUpTut = StartRoutine(ShowSpeedUpHint());
  UserSpeedUp = HighestScore = KillNumber = EventItemNumber = 0;
  IsGodlike = false;
  bossesSpawned = 0;
  winPending = false;
  StartGameTime = MatchClock();
  killStreak = 0;
  lastKillTime = GetEngine().GetClock().GameTime();
  TrainManager* roster = TrainManager::I();
  if (roster) roster->RunAllAI();
  if (Train* mine = roster ? roster->MyTrain.Get() : nullptr) mine->ActiveImmortal();
  Stage = GameState::Running;
  // Files written during the match's steps would allocate and wait on the disk in them;
  // EndGame writes what was kept back.
  GetEngine().DeferSaves(true);
  MatchTrace::Note("stage", {{"stage", "Running"}, {"mode", GameModeName(Mode)}});
  // Started only now so that its first tick, which runs at once, sees the match running
  // (else the first second is lost and the match times out a second late).
  if (!survival) countDownRoutine = StartRoutine(CountDownGameTime());
}

engine::Routine GameManager::CountDownGameTime() {
  double next = GetEngine().GetClock().GameTime();
  for (;;) {
    InGameUI* ui = InGameUI::I();
    if (RemainTime <= 0) {
      // A match that is not running (the player died in the last second) keeps its clock, so
      // that a revived match still times out.
      if (Stage == GameState::Running) {
        if (ui) ui->SetTimeText(0);
        engine::Log::Info("Time out");
        EndGame(GameState::TimeOut);
        co_return;
      }
    } else if (Stage == GameState::Running) {
      if (ui) ui->SetTimeText(RemainTime);
      --RemainTime;
    }
    next += 1.0;
    co_await engine::UntilGameTime{next};
  }
}

engine::Routine GameManager::IncSpeedPer10s() {
  double next = GetEngine().GetClock().GameTime();
  for (;;) {
    next += 10.0;
    co_await engine::UntilGameTime{next};
    IncSpeedScale();
  }
}

void GameManager::IncSpeedScale() {
  if (Stage != GameState::Running || !Setting) return;
  SpeedScale = std::min(Setting->timeScaleLimit, SpeedScale + Setting->incTimeScalePer10s);
  if (const TrainManager* roster = TrainManager::I())
    roster->ForEachTrain([this](Train& t) { t.UpdateSpeedScale(SpeedScale); });
}

engine::Routine GameManager::ShowSpeedUpHint() {
  co_await engine::WaitSeconds{12.0};
  // The match may have ended in the moment before the end freezes it: no hint over its popup.
  if (UserSpeedUp == 0 && Stage == GameState::Running)
    if (InGameUI* ui = InGameUI::I()) ui->ShowHowToSpeedUp(-1.0f);
}

engine::Routine GameManager::CreateBigBoss() {
  if (!BigCubeBossSetting) co_return;
  co_await engine::WaitSeconds{BigCubeBossSetting->startTime};
  for (;;) {
    TrainManager* roster = TrainManager::I();
    if (!roster || !BigCubeBossSetting) co_return;
    const BossWave wave = ComputeBossWave(*BigCubeBossSetting, roster->GetMyTrainHeadLevel());
    MatchTrace::Note("boss_wave", {{"count", wave.count}, {"speed", wave.speed}, {"scale", wave.scale}});
    for (int i = 0; i < wave.count; ++i) {
      if (BigCubeBoss* boss = roster->CreateBigBoss(wave.speed * SpeedScale, wave.scale)) {
        ++bossesSpawned;
        if (InGameUI* ui = InGameUI::I()) ui->ShowBigCubeBossWarning(*boss);
      }
      co_await engine::WaitSeconds{5.0};
    }
    co_await engine::WaitSeconds{BigCubeBossSetting->delayTime};
  }
}

void GameManager::StopMatchRoutines() {
  countDownRoutine.Stop();
  incTimeScaleRoutine.Stop();
  showSpeedUpTut.Stop();
  createBigBossRoutine.Stop();
  freezeRoutine.Stop();
}
