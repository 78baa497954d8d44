#include "app/match_driver.hpp"
#include "engine/core/engine.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <gtest/gtest.h>

namespace {

// The speed-up hint comes 12 s into a match for a player who has not sped up, but not
// over the end of a match that ended just before (the end freezes the game a moment later).
TEST(SpeedUpHintTest, ComesAtTwelveSecondsUnlessTheMatchHasJustEnded) {
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "ended at 11.9 s" : "still running");
    test::TempFolder data;
    engine::EngineDefinition def;
    def.dataFolder = data.Path();
    def.assetFolder = test::SourceDir() / "data";
    def.logToFile = false;
    def.seed = 5;
    engine::Engine game(def);
    app::MatchDriver driver(game, {.declineOffers = false});
    driver.Load(GameMode::Hunting);
    ASSERT_TRUE(driver.Running());
    const double start = game.GetClock().GameTime();
    // Shielded all along, so that no opponent ends the match first.
    for (int i = 0; i < 2000 && driver.Running() && game.GetClock().GameTime() - start < 11.9; ++i) {
      if (Train* mine = TrainManager::I()->MyTrain.Get(); mine && !mine->IsImmortal) mine->ActiveImmortal();
      game.RunFrame();
    }
    ASSERT_TRUE(driver.Running()) << "the player died at " << game.GetClock().GameTime() - start;
    ASSERT_GE(game.GetClock().GameTime() - start, 11.9);
    if (ended) driver.Scene().game.EndGame(GameState::Die);
    for (int i = 0; i < 60; ++i) game.RunFrame();
    EXPECT_EQ(InGameUI::I()->SpeedUpHintShown(), !ended);
  }
}

}  // namespace
