#include "app/match_driver.hpp"
#include "app/play_again.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

engine::EngineDefinition Definition(const test::TempFolder& folder) {
  engine::EngineDefinition def;
  def.dataFolder = folder.Path();
  def.assetFolder = test::SourceDir() / "data";
  def.logToFile = false;
  def.seed = 5;
  return def;
}

// The windowed --mode shortcut: once the player has gone home from the end-of-match popup,
// a new match of the same mode is loaded; a revive keeps the match it had.
TEST(DeveloperLoopTest, GoingHomeFromAnEndedMatchLoadsANewMatchOfTheMode) {
  test::TempFolder data;
  engine::Engine game(Definition(data));
  app::MatchDriver driver(game, {.declineOffers = false});
  driver.Load(GameMode::Survival);
  game.GetScene().CreateObject("Loop").Add<app::PlayAgain>().Wire(driver.Scene(), GameMode::Survival);
  for (int i = 0; i < 5; ++i) game.RunFrame();

  driver.Scene().game.EndGame(GameState::Die);
  EXPECT_FALSE(driver.AnswerEnd()) << "the revive is declined";
  for (int i = 0; i < 30; ++i) game.RunFrame();
  EXPECT_FALSE(driver.Running()) << "a new match began before the player went home";

  driver.GoHome();
  for (int i = 0; i < 1200 && !driver.Running(); ++i) game.RunFrame();
  EXPECT_TRUE(driver.Running()) << "no new match after going home";
  EXPECT_EQ(driver.Scene().game.Mode, GameMode::Survival);
}

// The player's fifth death offers free tickets instead of the countdown, and the panel has
// no decline: the driver must take them once the offer stands still and revive with one,
// or the end of the match is left open over everything that follows.
TEST(MatchDriverTest, TheFreeTicketOfferIsTakenAndPaysTheRevive) {
  test::TempFolder data;
  engine::Engine game(Definition(data));
  app::MatchDriver driver(game);
  driver.Load(GameMode::Survival);
  UserData& user = UserData::Cache();
  user.deadCount = 4;
  const int tickets = user.skipTicket;

  driver.Scene().trains.MyTrain->Die(false);
  ASSERT_EQ(driver.Scene().game.Stage, GameState::Die);
  EXPECT_TRUE(driver.AnswerEnd()) << "revived with a free ticket";
  EXPECT_TRUE(driver.Running());
  EXPECT_TRUE(user.trialTicket);
  EXPECT_EQ(user.skipTicket, tickets + 1) << "two free tickets, one spent on the revive";
}

}  // namespace
