#include "content/match_scene.hpp"

#include "arena/demo_train.hpp"
#include "config/serializable_set.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "sdk/analytics_sdk.hpp"
#include "tests/support/json_lines.hpp"
#include "tests/support/engine_fixture.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui/endgame/end_game_popup.hpp"
#include "ui/endgame/end_game_revive_group.hpp"
#include "ui/endgame/end_game_reward_group.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/home/loading_sequence.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

  /// The open end-of-match popup once its first panel is up (nullptr if none came).
  EndGamePopup* EndPopup() {
    for (int i = 0; i < 200; ++i) {
      EndGamePopup* popup = scene->popups.Object().FindInTree<EndGamePopup>();
      if (popup && popup->IsOpen() && popup->popupTrans) return popup;
      RunFrames(1);
    }
    return nullptr;
  }
  /// A tap at the button's centre through the interface's hit test.
  void Press(const engine::Button& button) {
    engine::UiSystem::Of(Engine()).UpdateLayout();
    engine::InputSystem::Of(Engine()).Queue().Tap(button.Object().Find<engine::UiRect>()->ScreenRect().Center());
    RunFrames(3);
  }

  /// Declines the revive, takes the reward and goes home; the match is gone after it.
  void GoHome() {
    ASSERT_NE(scene->game.Stage, GameState::Running);
    EndGamePopup* popup = EndPopup();
    ASSERT_NE(popup, nullptr);
    if (EndGameReviveGroup* revive = popup->ReviveGroup()) {
      RunSeconds(2.5);  // the decline button shows when the countdown reads 7
      Press(*revive->noThanksButton);
    }
    ASSERT_TRUE(popup->reward);
    RunSeconds(0.5);
    EXPECT_TRUE(popup->reward->Committed());
    Press(*popup->reward->homeButton);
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

  /// The track the game's music plays now.
  std::string Music() { return engine::AudioSystem::Of(Engine()).CurrentMusic().Name(); }

  std::unique_ptr<MatchScene> scene;
};

TEST_F(WholeMatchTest, HuntingAndEventTimeOutThenTheNextMatchStartsFromHome) {
  for (GameMode mode : {GameMode::Hunting, GameMode::Event, GameMode::Hunting}) {
    SCOPED_TRACE(std::string(GameModeName(mode)));
    EXPECT_EQ(Music(), "homeMusic");
    Load(mode);
    EXPECT_EQ(Music(), mode == GameMode::Event ? "eventMusic" : "ingameMusic");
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

  // Each start is told with its mode, skin, effect and big-cube choice, all as texts, and
  // the started count goes out as the user property "ml".
  RunFrames(30);
  std::vector<std::string> modes;
  for (const auto& e : test::ReadJsonLines<nlohmann::ordered_json>(DataFolder() / "analytics" / "events.jsonl")) {
    if (e["event"] != "level_start") continue;
    const auto& p = e["parameters"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : p.items()) {
      keys.push_back(key);
      EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"mode", "skinId", "fxId", "big_cube"}));
    EXPECT_EQ(p["skinId"], std::to_string(UserData::Cache().SkinId()));
    EXPECT_EQ(p["fxId"], std::to_string(UserData::Cache().SpeedUpFxId()));
    EXPECT_EQ(p["big_cube"], "False");
    modes.push_back(p["mode"]);
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"Hunting", "Event", "Hunting"}));
  EXPECT_EQ(sdk::AnalyticsSdk::Of(Engine()).UserProperty("ml"), "3");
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
  EXPECT_EQ(engine::AudioSystem::Of(Engine()).Silent()->CountOf("die", engine::AudioChannel::Effects), 1u);
  EndGamePopup* popup = EndPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->ReviveGroup(), nullptr);
  UserData::Cache().skipTicket = 1;
  Press(*popup->ReviveGroup()->reviveButton);
  ASSERT_TRUE(scene->trains.MyTrain);
  EXPECT_EQ(scene->game.useReviveCount, 1);
  Play(2.0);
  if (Train* mine = scene->trains.MyTrain.Get()) mine->Die(false);
  ASSERT_EQ(scene->game.Stage, GameState::Die);
  GoHome();
  EXPECT_EQ(scene->game.MinCubeLevel, 0);
  EXPECT_EQ(UserData::Cache().deadCount, 2);
  EXPECT_EQ(sdk::AnalyticsSdk::Of(Engine()).UserProperty("dead"), "2");
  EXPECT_TRUE(sdk::AnalyticsSdk::Of(Engine()).UserProperty("hs")) << "a first match's level is a record";
}

}  // namespace

namespace {

// The leaderboard holds one unit per train of the match: rebuilt when a match starts, the
// player's unit kept through a death and taken over by the revived train, so that the rank
// read at the end is the rank the player saw.
TEST_F(WholeMatchTest, TheLeaderboardHoldsOneUnitPerTrainOfTheMatch) {
  // The opponents on the board, by name, against those of the roster; and the player's units.
  const auto expectBoardOfThisMatch = [this](int playerUnits, const char* when) {
    SCOPED_TRACE(when);
    std::vector<std::string> onBoard;
    std::vector<std::string> inRoster;
    for (const engine::Ref<Train>& ref : scene->trains.aiTrains)
      if (ref) inRoster.push_back(ref->Object().Name());
    int mine = 0;
    for (const InGameUI::LeaderboardUnit& u : scene->inGame.Leaderboard()) {
      if (u.mine) {
        ++mine;
        continue;
      }
      const Train* t = u.train.Get();
      onBoard.push_back(t ? t->Object().Name() : std::string("a gone train"));
    }
    std::sort(onBoard.begin(), onBoard.end());
    std::sort(inRoster.begin(), inRoster.end());
    EXPECT_EQ(onBoard, inRoster);
    EXPECT_EQ(mine, playerUnits) << "units that are not this match's opponents";
  };
  Load(GameMode::Survival);
  expectBoardOfThisMatch(1, "at the start");
  Play(3.0, true);
  ASSERT_EQ(scene->game.Stage, GameState::Running);
  const int rankAlive = scene->inGame.GetMyRankIdx();
  scene->trains.MyTrain->Die(false);
  ASSERT_EQ(scene->game.Stage, GameState::Die);
  EXPECT_EQ(scene->inGame.GetMyRankIdx(), rankAlive) << "a death does not move the player on the board";
  expectBoardOfThisMatch(1, "after the death");
  EndGamePopup* popup = EndPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->ReviveGroup(), nullptr);
  UserData::Cache().skipTicket = 1;
  Press(*popup->ReviveGroup()->reviveButton);
  ASSERT_TRUE(scene->trains.MyTrain);
  RunFrames(2);
  expectBoardOfThisMatch(1, "after the revive");
  scene->trains.MyTrain->Die(false);
  GoHome();
  Load(GameMode::Hunting);
  expectBoardOfThisMatch(1, "in the next match");
}

}  // namespace

namespace {

// Every label of the authored screens has a rectangle to be laid out in. A label with no
// width breaks its text at every space, and one with no height hangs its lines out of the
// panel behind it: one sized as if its anchors met, when they stretch over its parent.
TEST_F(WholeMatchTest, EveryLabelHasRoomToBeDrawn) {
  Load(GameMode::Event);
  std::vector<engine::Text*> labels;
  for (engine::SceneObject* root : Scene().Roots()) root->FindAllInTree(labels, /*includeInactive=*/true);
  ASSERT_GT(labels.size(), 50u);
  for (const engine::Text* label : labels) {
    const glm::vec2 size = label->GetRectTransform().Size();
    EXPECT_TRUE(size.x > 0.0f && size.y > 0.0f)
        << label->Object().Name() << " (\"" << label->GetText() << "\") is " << size.x << " × " << size.y;
  }
}

}  // namespace
