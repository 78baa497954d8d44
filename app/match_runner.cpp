/*
 * Plays matches without a window, from launch to home and back, and collects their figures in a
 * summary. One engine and one scene serve the whole series: the pilot presses through the menus,
 * the bot or a single touch plays, and the match driver answers the end of the match and goes
 * home. Match figures are read while the match still stands, coins and analytics once the game is
 * home again. Without a mode the game just stays home for its frames or seconds. A step that
 * cannot be completed throws, which ends the series.
 */
#include "app/match_runner.hpp"

#include "app/bot/bot.hpp"
#include "app/front_end_pilot.hpp"
#include "app/match_driver.hpp"
#include "app/realtime_pacing.hpp"
#include "engine/core/scene.hpp"
#include "framework/base_data_stream_server.hpp"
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
#include "ui/endgame/new_cube_popup.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace app {
namespace {

// Seeds of the later matches are drawn as 32-bit numbers, short enough to read and type.
constexpr int SEED_SHIFT = 32;

// Blank lines are skipped and a last line without a line break counts, so "a", an empty line and
// "b" give 2. A file that cannot be opened gives 0.
std::uint64_t CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::uint64_t lines = 0;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) ++lines;
  return lines;
}

std::string Joined(const std::vector<std::string>& screens) {
  std::string text;
  // The separator is left out while the text is still empty: Home and SelectMode become "Home >
  // SelectMode".
  for (const std::string& screen : screens) text += (text.empty() ? "" : " > ") + screen;
  return text.empty() ? "none" : text;
}

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Hunting: return "Hunting";
    case GameMode::Survival: return "Survival";
    case GameMode::Event: return "Event";
  }
  return "Hunting";
}

// The port the developers' save-data server listens on, if it opened at start-up.
std::optional<std::uint16_t> DataServerPort(engine::Engine& game) {
  const Quilnar::BaseDataStreamServer* server = game.GetScene().FindByType<Quilnar::BaseDataStreamServer>();
  if (!server || !server->IsListening()) return std::nullopt;
  return server->ListeningPort();
}

// One match of `mode` from the launch or home to home again, its figures into `summary`.
void PlayOneMatch(engine::Engine& game, MatchDriver& scene, const RunnerDefinition& def, MatchTrace* trace,
                  MatchSummary& summary) {
  // A new player is offered the first mode card only: unless asked to keep such a
  // profile, the runner first records one played match, as the profile counts one.
  GameMode mode = *def.mode;
  UserData& user = UserData::Cache();
  // Holds only until a start is counted: RecordPlayedMatch raises the count to 1, so later matches
  // of the series skip this.
  if (user.startGameCount == 0) {
    if (def.fresh) {
      summary.profile = "new player";
      // Overrides the mode asked for, which is why the summary's mode is filled in further down.
      mode = GameMode::Hunting;  // the first card
    } else {
      RecordPlayedMatch(user);
      summary.profile = "one played match recorded";
    }
  }
  // Set again before each match, so every match of a series starts from the same streak.
  if (def.winStreak) user.winStreak = *def.winStreak;
  summary.mode = ModeName(mode);
  // The pilot keeps a reference to the summary's screens and appends to them directly, so the
  // error below can list how far it got.
  FrontEndPilot pilot(game, scene.Scene().ui.Object(), summary.screens);
  if (!pilot.PlayFromLaunch(mode))
    throw std::runtime_error("the runner could not get from the launch into a match of " + summary.mode +
                             "; passed: " + Joined(summary.screens) +
                             (pilot.Problem().empty() ? "" : "; " + pilot.Problem()));
  // Not null here: PlayFromLaunch returns true only after it has seen a running GameManager.
  GameManager& gm = *GameManager::I();
  // Taken once the match runs, so loading is not counted. A revive does not move it, so the limit
  // covers the whole match, its popups included.
  const double start = game.GetClock().GameTime();
  std::unique_ptr<Bot> bot = def.bot ? std::make_unique<Bot>(game) : nullptr;
  if (!bot) scene.RunStraight();
  // The milestone offer comes and goes over the match: each showing is a screen passed.
  const engine::Ref<NewCubePopup> offer = game.GetScene().FindByType<NewCubePopup>(true);
  bool offerOpen = false;
  double ended = start;  // when the match last ended: answering its end popup is no play
  for (;;) {
    while (scene.Running() && game.GetClock().GameTime() - start < def.maxSeconds) {
      game.RunFrame();
      if (bot) bot->AfterFrame();
      const bool open = offer && offer->IsOpen();
      // Notes only the changes: an offer open for 50 frames adds one "NewCube" and, when it
      // closes, one "Match".
      if (open != offerOpen) pilot.Pass(open ? "NewCube" : "Match");
      offerOpen = open;
    }
    // Still running here means that the time limit stopped the play, so there is no end popup to
    // answer.
    if (scene.Running()) break;
    ended = game.GetClock().GameTime();
    pilot.Pass("EndGame");
    // True means the player was revived, and the loop goes on with the same match.
    if (!scene.AnswerEnd()) break;
    pilot.Pass("Match");
  }
  // With a start at 10, an end at 70 and the popup answered by 75, the play time is 60. After a
  // revive at 75 and a second end at 100 it is 90, the first popup's wait included.
  summary.playTime = (scene.Running() ? game.GetClock().GameTime() : ended) - start;
  summary.endState = scene.Running() ? "limit" : GameStateName(gm.Stage);
  if (trace) trace->Write("end", {{"state", summary.endState}});

  // Must come before GoHome, which tears the match down.
  ReadMatchFigures(summary);

  // With more matches to come, a match stopped at the limit is given up as a player would
  // (the flag, then Yes), so that it goes through the end of a match like any other.
  if (def.matches > 1 && scene.Running()) {
    const bool gaveUp = pilot.Press("Surrender") && pilot.Press("YesButton");
    // The match may end by itself while the pilot is pressing; then the failed press does not
    // matter.
    if (!gaveUp && scene.Running())
      throw std::runtime_error("the runner could not give the match up at the limit; " + pilot.Problem());
    // AnswerEnd does the work in the condition. A declined revive ends the loop, and so does a
    // taken one, as the match then runs again and GoHome tears it down itself.
    while (!scene.Running() && scene.AnswerEnd()) {
    }
  }
  scene.GoHome();
  if (!pilot.BackHome())
    throw std::runtime_error("the runner pressed Home after the match but the home screen never came back");
  summary.coinsAfter = UserData::Cache().Coin();
  // Read after GoHome has idled, which gives the queued events time to reach the file. It counts
  // the whole file, not this match alone.
  summary.analyticsEvents = AnalyticsLines(game);
  if (trace) {
    trace->Flush();
    summary.traceLines = trace->Lines();
  }
}

}  // namespace

MatchSummary RunHeadlessGame(const RunnerDefinition& def) {
  engine::EngineDefinition engineDef;
  engineDef.dataFolder = def.dataDir;
  engineDef.assetFolder = def.assetsDir;
  engineDef.seed = def.seed;
  engine::Engine game(engineDef);
  if (def.onStart) def.onStart(game);
  // The clock offset and the notification must be in place before the MatchDriver is built,
  // because its constructor starts the game up and runs the first frame.
  Quilnar::LocalClock::SetOffsetHours(def.clockOffsetHours);
  if (!def.openedFromNotification.empty())
    sdk::NotificationService::Of(game).SetOpenedFromNotification(def.openedFromNotification);
  MatchTrace* trace = def.trace.empty() ? nullptr : &MatchTrace::Open(game, def.trace);

  MatchDriver scene(game, {.launchLoading = def.mode.has_value(), .developer = def.developer});
  if (def.frameRate) game.GetClock().SetTargetFrameRate(*def.frameRate);
  if (def.realtime) {
    engine::SceneObject& pacing = game.GetScene().CreateObject("RealtimePacing");
    pacing.Add<RealtimePacing>();
    game.GetScene().KeepAcrossLoads(pacing);
  }
  // Called with an empty port too, so the caller can report that no server opened.
  if (def.dataServerOpened) def.dataServerOpened(DataServerPort(game));

  MatchSummary summary;
  summary.seed = def.seed;
  summary.dataFolder = game.DataFolder().string();
  summary.coinsBefore = UserData::Cache().Coin();
  if (!def.mode) {
    // Seconds are compared with the game clock, which start-up has already moved on. Frames are
    // counted from here: 600 of them, plus the 120 that Idle adds.
    if (def.homeSeconds)
      while (game.GetClock().GameTime() < *def.homeSeconds) game.RunFrame();
    else
      for (std::uint64_t i = 0; i < def.frames; ++i) game.RunFrame();
    scene.Idle();
    summary.mode = "none";
    summary.endState = "home";
    summary.coinsAfter = UserData::Cache().Coin();
    summary.analyticsEvents = AnalyticsLines(game);
    return summary;
  }

  // A copy without any match's figures, from which each later match starts, so no screens or
  // profile notes carry over.
  const MatchSummary before = summary;
  // Seeded from the run's seed, so the same run draws the same later seeds. The first match keeps
  // the run's own seed.
  std::mt19937_64 seeds(def.seed);
  for (std::uint64_t i = 0; i < def.matches; ++i) {
    RunnerDefinition match = def;
    // Modes repeat in turn: a cycle of Hunting and Survival over three matches gives Hunting,
    // Survival, Hunting.
    if (!def.modeCycle.empty()) match.mode = def.modeCycle[i % def.modeCycle.size()];
    if (i > 0) {
      summary = before;
      summary.seed = seeds() >> SEED_SHIFT;
      summary.coinsBefore = UserData::Cache().Coin();
      // The engine is not rebuilt between matches, so its random numbers are restarted from the
      // seed noted in the summary.
      game.GameRandom().Seed(summary.seed);
    }
    PlayOneMatch(game, scene, match, trace, summary);
    // The one place where every match's summary can be had, as the function returns just the last.
    if (def.afterMatch) def.afterMatch(i, summary);
  }
  return summary;
}

// Needs a loaded match: the game, train and cube managers are used without a null test. Only the
// in-game UI may be absent.
void ReadMatchFigures(MatchSummary& summary) {
  const GameManager& gm = *GameManager::I();
  const TrainManager& roster = *TrainManager::I();
  summary.headLevel = roster.GetMyTrainHeadLevel();
  summary.highestLevel = gm.HighestScore;
  summary.kills = gm.KillNumber;
  // The index starts at 0, so the leader gets rank 1 and 0 is left to mean that there was no
  // in-game UI.
  summary.rank = InGameUI::I() ? InGameUI::I()->GetMyRankIdx() + 1 : 0;
  summary.revives = gm.useReviveCount;
  summary.opponentsAlive = 0;
  // A reference to a train that is gone tests false, so only those still there are counted.
  for (const engine::Ref<Train>& ref : roster.aiTrains)
    if (ref) ++summary.opponentsAlive;
  summary.looseCubes = CubePool::I()->LooseCubesCount();
}

std::uint64_t AnalyticsLines(engine::Engine& game) {
  return CountLines(game.DataFolder() / sdk::AnalyticsSdk::EVENTS_FILE);
}

// Counts one start and one finished Hunting match, then saves, so the profile no longer passes for
// a new player's.
void RecordPlayedMatch(UserData& user) {
  ++user.startGameCount;
  user.IncEndGameCount(GameMode::Hunting);
  user.Save();
}

}  // namespace app
