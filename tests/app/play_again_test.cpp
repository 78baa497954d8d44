#include "app/match_driver.hpp"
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

// The windowed match loop, driven headless: the overlay waits hidden through the match,
// shows how it ended, and a tap anywhere leads to a fresh match of the same mode.
TEST(PlayAgainTest, AnEndedMatchWaitsForATapThenANewMatchOfTheModeRuns) {
  test::TempFolder data;
  engine::EngineDefinition def;
  def.dataFolder = data.Path();
  def.assetFolder = test::SourceDir() / "data";
  def.logToFile = false;
  def.seed = 5;
  engine::Engine game(def);
  app::MatchDriver driver(game);
  driver.Load(GameMode::Survival);
  engine::SceneObject* canvas = nullptr;
  for (engine::SceneObject* root : game.GetScene().Roots())
    if (root->Find<engine::Canvas>()) canvas = root;
  ASSERT_NE(canvas, nullptr);
  UiKit kit;
  game.GetScene().CreateObject("Loop").Add<app::PlayAgain>().Wire(driver.Scene(), GameMode::Survival, *canvas, kit);
  engine::SceneObject* overlay = game.GetScene().FindByName("PlayAgain");
  ASSERT_NE(overlay, nullptr);
  auto frames = [&game](int n) {
    for (int i = 0; i < n; ++i) game.RunFrame();
  };

  frames(5);
  EXPECT_FALSE(overlay->IsOn()) << "shown while the match runs";
  const int endsBefore = driver.Scene().endGame.Opened();
  driver.Scene().game.EndGame(GameState::Die);
  frames(5);
  ASSERT_NE(driver.Scene().endGame.Current(), EndGameFlow::Panel::Closed);
  EXPECT_TRUE(overlay->IsOn());
  engine::SceneObject* title = game.GetScene().FindByName("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Find<engine::Text>()->GetText(), "Game over");

  frames(30);
  EXPECT_TRUE(overlay->IsOn()) << "went on without a tap";
  EXPECT_FALSE(driver.Running());

  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const glm::vec2 centre = engine::Screen::Of(game).Size() * 0.5f;
  queue.Push(engine::InputEvent::TouchDown(0, centre));
  queue.Push(engine::InputEvent::TouchUp(0, centre), game.GetClock().FrameCount() + 2);
  for (int i = 0; i < 1200 && !driver.Running(); ++i) game.RunFrame();
  EXPECT_TRUE(driver.Running()) << "no new match after the tap";
  EXPECT_FALSE(overlay->IsOn());
  EXPECT_EQ(driver.Scene().game.Mode, GameMode::Survival);
  EXPECT_EQ(driver.Scene().endGame.Opened(), endsBefore + 1);
  EXPECT_EQ(driver.Scene().endGame.Current(), EndGameFlow::Panel::Closed);
}

}  // namespace
