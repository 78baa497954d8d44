#include "content/match_scene.hpp"

#include "arena/demo_train.hpp"
#include "config/serializable_set.hpp"
#include "engine/core/log.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/endgame/end_game_flow.hpp"
#include "ui/home/loading_sequence.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Whole matches from the authored scene, as on a phone: start-up, loading, play, the end
// of the match answered, home, and the next match. The shipped sheets with shorter clocks.
class WholeMatchTest : public test::EngineFixture {
 protected:
  WholeMatchTest() {
    auto sheets = std::make_shared<SerializableSet>(SerializableSet::Load(test::SourceDir() / SerializableSet::ASSET_PATH));
    sheets->GameSettings.at(0).levelTime = 20;
    sheets->GameSettings.at(0).totalAICampaign = 4;
    sheets->GameSettings.at(0).totalAIEndless = 5;
    sheets->BigCubeBossSettings.at(0).startTime = 5.0f;
    scene = std::make_unique<MatchScene>(BuildMatchScene(Scene(), sheets));
    RunFrames(2);
  }

  void Load(GameMode mode) {
    const engine::RoutineHandle loading = scene->loading.StartLoad(mode, false);
    for (int i = 0; i < 600 && loading.IsRunning(); ++i) RunFrames(1);
    ASSERT_FALSE(loading.IsRunning());
    ASSERT_EQ(scene->game.Stage, GameState::Running);
    ASSERT_TRUE(scene->trains.MyTrain);
    EXPECT_EQ(static_cast<int>(scene->trains.aiTrains.size()), scene->trains.totalAI);
    EXPECT_TRUE(scene->inGame.Shown());
  }

  /// Plays until the match ends or `seconds` pass; the player's train stands where it
  /// started (no touch), shielded when `shielded` so that the clocks can be watched.
  void Play(double seconds, bool shielded = false) {
    const double end = Clock().GameTime() + seconds;
    while (scene->game.Stage == GameState::Running && Clock().GameTime() < end) {
      if (Train* mine = scene->trains.MyTrain.Get(); mine && shielded) mine->IsImmortal = true;
      RunFrames(1);
    }
  }

  /// Declines the revive, takes the reward and goes home; the match is gone after it.
  void GoHome() {
    ASSERT_NE(scene->game.Stage, GameState::Running);
    if (scene->endGame.Current() == EndGameFlow::Panel::Revive) scene->endGame.DeclineRevive();
    EXPECT_EQ(scene->endGame.Current(), EndGameFlow::Panel::Reward);
    scene->endGame.GoHome();
    RunFrames(2);
    EXPECT_EQ(scene->game.Stage, GameState::Prepare);
    EXPECT_FALSE(scene->trains.MyTrain);
    EXPECT_TRUE(scene->trains.aiTrains.empty());
    EXPECT_EQ(scene->trains.ActiveBossCount(), 0);
    // Home again: only the showcase train's cubes are out of the pool.
    EXPECT_TRUE(scene->showcase.Running());
    EXPECT_EQ(scene->cubes.ActiveCubesCount(), DemoTrain::CUBE_NUMBER);
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_FALSE(scene->game.CountdownRunning());
  }

  /// Every cube is held by a train or loose, and the loose ones are at the target.
  void ExpectCubesAccountedFor() {
    int held = 0;
    scene->trains.ForEachTrain([&held](const Train& t) { held += t.Count(); });
    EXPECT_LE(held, scene->cubes.ActiveCubesCount());
    EXPECT_GT(scene->cubes.ActiveCubesCount() - held, 0);
  }

  std::unique_ptr<MatchScene> scene;
};

TEST_F(WholeMatchTest, HuntingAndEventTimeOutThenTheNextMatchStartsFromHome) {
  for (GameMode mode : {GameMode::Hunting, GameMode::Event, GameMode::Hunting}) {
    SCOPED_TRACE(std::string(GameModeName(mode)));
    Load(mode);
    const double start = Clock().GameTime();
    ExpectCubesAccountedFor();
    Play(30.0);
    ExpectCubesAccountedFor();
    const GameState end = scene->game.Stage;
    EXPECT_TRUE(end == GameState::TimeOut || end == GameState::Die || end == GameState::Win) << GameStateName(end);
    if (end == GameState::TimeOut) {
      EXPECT_NEAR(Clock().GameTime() - start, 20.0, 0.05);
    }
    EXPECT_GE(scene->inGame.GetMyRankIdx(), 0);
    GoHome();
  }
  EXPECT_EQ(UserData::Cache().startGameCount, 3);
  EXPECT_GE(scene->trains.aiTrainId, 3 * 4) << "the opponents' count goes on across matches";
}

TEST_F(WholeMatchTest, SurvivalRampsSendsBossesReplacesOpponentsAndEndsAtTheDeath) {
  Load(GameMode::Survival);
  Play(22.0, true);
  ASSERT_EQ(scene->game.Stage, GameState::Running);
  EXPECT_GT(scene->game.SpeedScale, 1.0f);
  EXPECT_EQ(static_cast<int>(scene->trains.aiTrains.size()), 5) << "dead opponents are replaced";
  EXPECT_GE(scene->game.BossesSpawned(), 1);
  if (Train* mine = scene->trains.MyTrain.Get()) mine->Die(false);
  EXPECT_EQ(scene->game.Stage, GameState::Die);
  EXPECT_EQ(scene->endGame.Current(), EndGameFlow::Panel::Revive);
  scene->endGame.AcceptRevive();
  ASSERT_TRUE(scene->trains.MyTrain);
  EXPECT_EQ(scene->game.useReviveCount, 1);
  Play(2.0);
  if (Train* mine = scene->trains.MyTrain.Get()) mine->Die(false);
  ASSERT_EQ(scene->game.Stage, GameState::Die);
  GoHome();
  EXPECT_EQ(scene->game.MinCubeLevel, 0);
  EXPECT_EQ(UserData::Cache().deadCount, 2);
}

}  // namespace
