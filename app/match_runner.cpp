#include "app/match_runner.hpp"

#include "app/bot/bot.hpp"
#include "app/front_end_pilot.hpp"
#include "app/match_driver.hpp"
#include "engine/core/engine.hpp"
#include "framework/local_clock.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "sdk/analytics_sdk.hpp"
#include "sdk/notification_service.hpp"
#include "engine/core/scene_object.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace app {
namespace {

std::uint64_t CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::uint64_t lines = 0;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) ++lines;
  return lines;
}

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Hunting: return "Hunting";
    case GameMode::Survival: return "Survival";
    case GameMode::Event: return "Event";
  }
  return "Hunting";
}

}  // namespace

MatchSummary RunHeadlessGame(const RunnerDefinition& def) {
  engine::EngineDefinition engineDef;
  engineDef.dataFolder = def.dataDir;
  engineDef.assetFolder = def.assetsDir;
  engineDef.seed = def.seed;
  engine::Engine game(engineDef);
  if (def.onStart) def.onStart(game);
  Quilnar::LocalClock::SetOffsetHours(def.clockOffsetHours);
  if (!def.openedFromNotification.empty())
    sdk::NotificationService::Of(game).SetOpenedFromNotification(def.openedFromNotification);
  MatchTrace* trace = def.trace.empty() ? nullptr : &MatchTrace::Open(game, def.trace);

  MatchDriver scene(game, {.launchLoading = def.mode.has_value()});
  if (def.frameRate) game.GetClock().SetTargetFrameRate(*def.frameRate);

  MatchSummary summary;
  summary.seed = def.seed;
  summary.dataFolder = game.DataFolder().string();
  summary.coinsBefore = UserData::Cache().Coin();
  if (!def.mode) {
    if (def.homeSeconds)
      while (game.GetClock().GameTime() < *def.homeSeconds) game.RunFrame();
    else
      for (std::uint64_t i = 0; i < def.frames; ++i) game.RunFrame();
    scene.Idle();
    summary.mode = "none";
    summary.endState = "home";
    summary.coinsAfter = UserData::Cache().Coin();
    summary.analyticsEvents = CountLines(game.DataFolder() / sdk::AnalyticsSdk::EVENTS_FILE);
    return summary;
  }

  // A new player is offered the first mode card only: unless asked to keep such a
  // profile, the runner first records one played match, as the profile counts one.
  GameMode mode = *def.mode;
  UserData& user = UserData::Cache();
  if (user.startGameCount == 0) {
    if (def.fresh) {
      summary.profile = "new player";
      mode = GameMode::Hunting;  // the first card
    } else {
      ++user.startGameCount;
      user.IncEndGameCount(GameMode::Hunting);
      user.Save();
      summary.profile = "one played match recorded";
    }
  }
  summary.mode = ModeName(mode);
  FrontEndPilot pilot(game, scene.Scene().ui.Object(), summary.screens);
  if (!pilot.PlayFromLaunch(mode))
    throw std::runtime_error("the runner could not get from the launch into a match; passed: " +
                             std::to_string(summary.screens.size()) + " screens");
  GameManager& gm = *GameManager::I();
  const double start = game.GetClock().GameTime();
  std::unique_ptr<Bot> bot = def.bot ? std::make_unique<Bot>(game) : nullptr;
  if (!bot) scene.RunStraight();
  for (;;) {
    while (scene.Running() && game.GetClock().GameTime() - start < def.maxSeconds) {
      game.RunFrame();
      if (bot) bot->AfterFrame();
    }
    if (scene.Running() || !scene.AnswerEnd()) break;
  }
  summary.playTime = game.GetClock().GameTime() - start;
  summary.endState = scene.Running() ? "limit" : GameStateName(gm.Stage);
  if (trace) trace->Write("end", {{"state", summary.endState}});

  const TrainManager& roster = *TrainManager::I();
  summary.headLevel = roster.GetMyTrainHeadLevel();
  summary.highestLevel = gm.HighestScore;
  summary.kills = gm.KillNumber;
  summary.rank = InGameUI::I() ? InGameUI::I()->GetMyRankIdx() + 1 : 0;
  summary.revives = gm.useReviveCount;
  for (const engine::Ref<Train>& ref : roster.aiTrains)
    if (ref) ++summary.opponentsAlive;
  summary.looseCubes = CubePool::I()->LooseCubesCount();

  scene.GoHome();
  pilot.BackHome();
  summary.coinsAfter = UserData::Cache().Coin();
  summary.analyticsEvents = CountLines(game.DataFolder() / sdk::AnalyticsSdk::EVENTS_FILE);
  if (trace) {
    trace->Flush();
    summary.traceLines = trace->Lines();
  }
  return summary;
}

}  // namespace app
