#include "app/match_driver.hpp"
#include "app/milestone_button.hpp"
#include "app/play_again.hpp"
#include "content/ui_kit.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "match/game_manager.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/endgame/end_game_flow.hpp"

#include <gtest/gtest.h>

namespace {

// A Survival match loaded as the windowed --mode does it, with the developer's loop on
// the interface's canvas.
class DeveloperLoopTest : public ::testing::Test {
 protected:
  DeveloperLoopTest() : game(Definition(data)), driver(game) {
    driver.Load(GameMode::Survival);
    for (engine::SceneObject* root : game.GetScene().Roots())
      if (root->Find<engine::Canvas>()) canvas = root;
  }
  static engine::EngineDefinition Definition(const test::TempFolder& folder) {
    engine::EngineDefinition def;
    def.dataFolder = folder.Path();
    def.assetFolder = test::SourceDir() / "data";
    def.logToFile = false;
    def.seed = 5;
    return def;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.RunFrame();
  }
  void Tap() {
    engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
    const glm::vec2 centre = engine::Screen::Of(game).Size() * 0.5f;
    queue.Push(engine::InputEvent::TouchDown(0, centre));
    queue.Push(engine::InputEvent::TouchUp(0, centre), game.GetClock().FrameCount() + 2);
  }

  test::TempFolder data;
  engine::Engine game;
  app::MatchDriver driver;
  engine::SceneObject* canvas = nullptr;
  UiKit kit;
};

// The overlay waits hidden through the match, shows how it ended, and a tap anywhere
// leads to a fresh match of the same mode.
TEST_F(DeveloperLoopTest, AnEndedMatchWaitsForATapThenANewMatchOfTheModeRuns) {
  ASSERT_NE(canvas, nullptr);
  game.GetScene().CreateObject("Loop").Add<app::PlayAgain>().Wire(driver.Scene(), GameMode::Survival, *canvas, kit);
  engine::SceneObject* overlay = game.GetScene().FindByName("PlayAgain");
  ASSERT_NE(overlay, nullptr);

  Frames(5);
  EXPECT_FALSE(overlay->IsOn()) << "shown while the match runs";
  const int endsBefore = driver.Scene().endGame.Opened();
  driver.Scene().game.EndGame(GameState::Die);
  Frames(5);
  ASSERT_NE(driver.Scene().endGame.Current(), EndGameFlow::Panel::Closed);
  EXPECT_TRUE(overlay->IsOn());
  engine::SceneObject* title = game.GetScene().FindByName("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Find<engine::Text>()->GetText(), "Game over");

  Frames(30);
  EXPECT_TRUE(overlay->IsOn()) << "went on without a tap";
  EXPECT_FALSE(driver.Running());

  Tap();
  for (int i = 0; i < 1200 && !driver.Running(); ++i) game.RunFrame();
  EXPECT_TRUE(driver.Running()) << "no new match after the tap";
  EXPECT_FALSE(overlay->IsOn());
  EXPECT_EQ(driver.Scene().game.Mode, GameMode::Survival);
  EXPECT_EQ(driver.Scene().endGame.Opened(), endsBefore + 1);
  EXPECT_EQ(driver.Scene().endGame.Current(), EndGameFlow::Panel::Closed);
}

// The milestone offer pauses the match under its button; the tap brings back the speed
// the match had (Survival's, raised over time), not a plain 1.
TEST_F(DeveloperLoopTest, TheMilestoneButtonPausesTheMatchUntilTapped) {
  ASSERT_NE(canvas, nullptr);
  game.GetScene().CreateObject("Loop").Add<app::MilestoneButton>().Wire(driver.Scene().game, *canvas, kit);
  engine::SceneObject* panel = game.GetScene().FindByName("MilestoneOffer");
  ASSERT_NE(panel, nullptr);
  Frames(3);
  EXPECT_FALSE(panel->IsOn());
  game.GetClock().SetTimeScale(1.25f);
  ASSERT_TRUE(driver.Scene().game.milestoneOffer);
  driver.Scene().game.milestoneOffer(0, 6);
  Frames(1);
  EXPECT_TRUE(panel->IsOn());
  EXPECT_EQ(game.GetScene().FindByName("MilestoneLine")->Find<engine::Text>()->GetText(), "New cube: 128");
  const double paused = game.GetClock().GameTime();
  Frames(20);
  EXPECT_DOUBLE_EQ(game.GetClock().GameTime(), paused) << "the game ran on under the offer";
  Tap();
  Frames(5);
  EXPECT_FALSE(panel->IsOn());
  EXPECT_FLOAT_EQ(game.GetClock().TimeScale(), 1.25f);
  EXPECT_GT(game.GetClock().GameTime(), paused);
}

}  // namespace
