/*
 * Plays matches frame by frame and checks how they end, freeze, get revived and are torn down, how
 * bosses and opponents arrive, and what is reported at the end. The fixture replaces the settings
 * with short clocks and small opponent counts, and many expected numbers follow from those. Trains
 * are made before the match is run, the mode is set before Run, and time then passes through the
 * fixture's frame helpers. Most checks read the stage and the time scale, which a finished match
 * brings to zero, at once or after a short delay.
 */
#include "match_fixture.hpp"

#include "content/arena_layouts.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/core/log.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// A match without a scene: an authored arena, the roster's templates, short clocks.
class GameManagerTest : public test::MatchFixture {
 protected:
  GameManagerTest() {
    // A copy is changed, so the sheet the base fixture made stays as it was. Both the fixture's
    // pointer and the manager's are then set to the copy, to keep tests and match on the same
    // numbers.
    auto setting = std::make_shared<GameSettingSheet>(*settings);
    setting->levelTime = 5;
    setting->extraTime = 3;
    setting->incTimeScalePer10s = 0.1f;
    setting->timeScaleLimit = 1.3f;
    setting->totalAICampaign = 2;
    setting->totalAIEndless = 3;
    settings = setting;
    gm->Setting = settings;
    auto boss = std::make_shared<BigCubeBossSettingSheet>();
    boss->speed = 4.0f;
    boss->incSpeedPerLevel = 0.5f;
    boss->startTime = 1.0f;
    boss->delayTime = 2.0f;
    boss->incBossPerLevel = 5;
    gm->BigCubeBossSetting = boss;
    roster->trainTemplate = trainTemplate;
    roster->aiTrainTemplate = trainTemplate;
    map = &Scene().Create(ArenaTemplate(HuntingArenaLayouts().front()));
    roster->WireSurroundings(map->surroundings);
    map->Init();
    gm->Map = map;
    RunFrames(1);
  }

  void Start(GameMode mode) {
    gm->SetGameMode(mode);
    gm->Run();
  }
  /// Runs frames until the match stops running; returns the game seconds it took.
  double RunUntilEnd(double limit) {
    // The time is taken from the game clock. A match that has not ended by the limit returns about
    // that limit, which is far above what callers accept, so their upper bound fails.
    const double start = Clock().GameTime();
    while (gm->Stage == GameState::Running && Clock().GameTime() - start < limit) RunFrames(1);
    return Clock().GameTime() - start;
  }

  ::Map* map = nullptr;
};

class CountdownTest : public GameManagerTest, public ::testing::WithParamInterface<int> {};

// Runs once per frame rate, because the end can come no finer than a frame.
TEST_P(CountdownTest, HuntingTimesOutLevelTimeAfterRunWithinAFrameAndFreezesAtOnce) {
  Clock().SetTargetFrameRate(GetParam());
  Start(GameMode::Hunting);
  EXPECT_EQ(ui->TimeText(), 5) << "the first tick shows the whole time";
  const double took = RunUntilEnd(20.0);
  EXPECT_EQ(gm->Stage, GameState::TimeOut);
  EXPECT_GE(took, 5.0 - 1e-9);
  // The end may fall up to one frame late, at 30 frames a second by 5.033 s; the 1e-9 takes up the
  // rounding of the summed steps.
  EXPECT_LE(took, 5.0 + 1.0 / GetParam() + 1e-9);
  EXPECT_EQ(ui->TimeText(), 0);
  EXPECT_EQ(Clock().TimeScale(), 0.0f) << "a time-out with revives left freezes at once";

  gm->AddTime();
  EXPECT_EQ(gm->Stage, GameState::Running);
  EXPECT_EQ(Clock().TimeScale(), 1.0f);
  EXPECT_NEAR(RunUntilEnd(20.0), 3.0, 1.0 / GetParam() + 1e-9) << "extra time";
  // Extra time is counted as a revive, so it draws on the same allowance.
  EXPECT_EQ(gm->useReviveCount, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CountdownTest, ::testing::Values(30, 60));

TEST_F(GameManagerTest, DeathFreezesAQuarterSecondLaterAndAQuickReviveCancelsTheFreeze) {
  MakeTrain({3, 2}, glm::vec3(0.0f), 0.0f, 0, true);
  Start(GameMode::Hunting);
  EXPECT_TRUE(Engine().SavesDeferred()) << "no file is written during the match's steps";
  roster->MyTrain->Die(false);
  EXPECT_EQ(gm->Stage, GameState::Die);
  EXPECT_FALSE(roster->MyTrain);
  EXPECT_FALSE(Engine().SavesDeferred()) << "the end writes what the match kept back";
  // The two waits lie on either side of the quarter second: 0.2 s is before the freeze and 0.3 s
  // in all is after it.
  RunSeconds(0.2);
  EXPECT_EQ(Clock().TimeScale(), 1.0f);
  RunSeconds(0.1);
  EXPECT_EQ(Clock().TimeScale(), 0.0f);

  gm->EndGame(GameState::Win);
  EXPECT_EQ(gm->Stage, GameState::Die) << "a second end only logs";

  gm->Revive();
  ASSERT_TRUE(roster->MyTrain);
  EXPECT_TRUE(Engine().SavesDeferred()) << "the revived match defers again";
  EXPECT_EQ(roster->MyTrain->Level(), 3);
  EXPECT_TRUE(roster->MyTrain->IsImmortal);
  roster->MyTrain->Die(false);
  RunSeconds(0.1);
  gm->Revive();
  // The second death's freeze was due 0.25 s after it. The revive came at 0.1 s, and this wait
  // runs well past the due time, so a freeze left pending would show.
  RunSeconds(0.5);
  EXPECT_EQ(Clock().TimeScale(), 1.0f) << "the freeze of the second death was cancelled by the revive";
  EXPECT_EQ(gm->useReviveCount, 2);

  roster->MyTrain->Die(false);
  RunSeconds(0.1);
  gm->RestartGame();
  RunSeconds(0.5);
  EXPECT_EQ(Clock().TimeScale(), 1.0f) << "the teardown cancels a pending freeze too";
  EXPECT_FALSE(Engine().SavesDeferred());
  EXPECT_EQ(gm->Stage, GameState::Prepare);
}

// A tick shows the remaining time and then lowers it, so RemainTime is 4 right after the start of
// a 5 s match and reaches 0 a second before the time-out. The match is therefore still running
// when the loop ends.
TEST_F(GameManagerTest, DeathInTheLastSecondKeepsTheClockForTheRevivedMatch) {
  MakeTrain({1}, glm::vec3(0.0f), 0.0f, 0, true);
  Start(GameMode::Hunting);
  while (gm->RemainTime > 0) RunFrames(1);
  ASSERT_EQ(gm->Stage, GameState::Running);
  roster->MyTrain->Die(false);
  // Two seconds are well past the quarter-second freeze, so the revive has to set the stopped
  // clock going again, with no more than the last second left to play.
  RunSeconds(2.0);
  gm->Revive();
  EXPECT_TRUE(gm->CountdownRunning());
  EXPECT_LE(RunUntilEnd(3.0), 1.0 + 1e-9);
  EXPECT_EQ(gm->Stage, GameState::TimeOut);
}

TEST_F(GameManagerTest, RevivesAllowedAndRefused) {
  struct Case {
    std::int64_t max;
    int used;
    bool can;
  };
  // A revive is allowed while fewer have been used than the maximum: 2 of 3 passes, 3 of 3 does
  // not, and a count of INT_MAX is refused even against 999.
  for (const Case c : {Case{3, 0, true}, Case{3, 2, true}, Case{3, 3, false}, Case{999, 500, true}, Case{999, INT_MAX, false}}) {
    gm->maxReviveCount = c.max;
    gm->useReviveCount = c.used;
    EXPECT_EQ(gm->CanRevive(), c.can) << c.max << " " << c.used;
  }
  gm->SetGameMode(GameMode::Survival);
  EXPECT_TRUE(gm->InfiniteRevive());
  gm->SetGameMode(GameMode::Hunting);
  // The loop above left the maximum at 999, so the 3 comes from setting the mode.
  EXPECT_EQ(gm->maxReviveCount, 3);

  MakeTrain({2}, glm::vec3(0.0f), 0.0f, 0, true);
  gm->useReviveCount = 0;
  gm->Run();
  gm->Revive();
  EXPECT_EQ(gm->useReviveCount, 0) << "no revive while the player's train lives";
  gm->AddTime();
  // The first tick has already taken one second off the 5.
  EXPECT_EQ(gm->RemainTime, 4) << "no extra time while time remains";

  gm->useReviveCount = INT_MAX;
  gm->RemainTime = 0;
  // With nothing remaining, the next tick ends the match one second after the start. At 1.1 s only
  // 0.1 s of the quarter-second delay has passed, so the time scale is still 1, where a time-out
  // with revives left would already show 0.
  RunSeconds(1.1);
  EXPECT_EQ(gm->Stage, GameState::TimeOut);
  EXPECT_EQ(Clock().TimeScale(), 1.0f) << "without a revive the time-out freezes after the delay";
}

TEST_F(GameManagerTest, FiveQuickKillsMakeTheMatchGodlikeAndAGapRestartsTheStreak) {
  Start(GameMode::Survival);
  // The kills lie 6 s apart, inside the 7 s that keep a streak going. The notice counts from zero,
  // so the fourth kill shows 3.
  for (int i = 0; i < 4; ++i) {
    gm->OnIKillTrain();
    RunSeconds(6.0);
  }
  EXPECT_FALSE(gm->IsGodlike);
  EXPECT_EQ(ui->LastKillNoti(), 3);
  // Added to the 6 s that passed after the fourth kill, this makes a gap of 7.5 s.
  RunSeconds(1.5);
  gm->OnIKillTrain();
  EXPECT_FALSE(gm->IsGodlike) << "7 s or more since the last kill restarts the streak";
  // The kill that opens a new streak leaves the last notice as it was, so the 3 is still the one
  // from the old streak.
  EXPECT_EQ(ui->LastKillNoti(), 3);
  for (int i = 0; i < 4; ++i) gm->OnIKillTrain();
  EXPECT_TRUE(gm->IsGodlike);
  // The total runs on across streaks: 4 + 1 + 4 = 9, while only the last five kills made the match
  // godlike.
  EXPECT_EQ(gm->KillNumber, 9);
  EXPECT_EQ(ui->LastKillNoti(), 4);
}

TEST_F(GameManagerTest, BossWavesCountAndScale) {
  struct Case {
    int level;
    int count;
    float scale;
    float speed;
  };
  // The count is level / 5 held between 1 and 3: level 4 gives 1, level 10 gives 2, and level 20
  // would give 4 but stops at 3. The scale adds 0.05 a level up to 2. The speed is 4 + 0.5 a level
  // up to 6, which level 4 already reaches.
  for (const Case c : {Case{0, 1, 1.0f, 4.0f}, Case{4, 1, 1.2f, 6.0f}, Case{10, 2, 1.5f, 6.0f}, Case{20, 3, 2.0f, 6.0f},
                       Case{40, 3, 2.0f, 6.0f}}) {
    const GameManager::BossWave w = GameManager::ComputeBossWave(*gm->BigCubeBossSetting, c.level);
    EXPECT_EQ(w.count, c.count) << c.level;
    EXPECT_FLOAT_EQ(w.scale, c.scale) << c.level;
    EXPECT_FLOAT_EQ(w.speed, c.speed) << c.level;
  }
  BigCubeBossSettingSheet none = *gm->BigCubeBossSetting;
  // A step of zero must not be divided by; the wave then stays at one boss.
  none.incBossPerLevel = 0;
  EXPECT_EQ(GameManager::ComputeBossWave(none, 30).count, 1);

  // Level 10: waves of two bosses 5 s apart, 2 s between waves: at 1, 6, (13) ...
  roster->saveMyLevel = {10};  // a dead player: no boss can end the match
  Start(GameMode::Survival);
  // By 7 s the bosses due at 1 s and 6 s are out. The next is due at 6 + 5 + 2 = 13 s, which the
  // further 6.5 s pass.
  RunSeconds(7.0);
  EXPECT_EQ(gm->BossesSpawned(), 2);
  EXPECT_EQ(ui->BossWarnings(), 2);
  RunSeconds(6.5);
  EXPECT_EQ(gm->BossesSpawned(), 3);
  EXPECT_GT(gm->SpeedScale, 1.0f) << "the speed ramp";
  gm->RestartGame();
  EXPECT_EQ(roster->ActiveBossCount(), 0) << "no boss outlives the teardown";
  // Longer than any gap between bosses, so a spawn routine that outlived the teardown would raise
  // the count.
  RunSeconds(10.0);
  EXPECT_EQ(gm->BossesSpawned(), 3);
}

// The minimum rises by 5 a call even if a higher one is within reach, so the sweep takes two calls
// to get to 10. The third shows that it stops there for a train of level 25. The first step also
// brings the allowed loose cubes from 20 down to 10.
TEST_F(GameManagerTest, TheSweepRaisesMinCubeLevelOneStepPerCall) {
  MakeTrain({25}, glm::vec3(0.0f), 0.0f, 0, true);
  gm->freeCubeMax = 20;
  gm->CheckAndDestroySmallCube();
  EXPECT_EQ(gm->MinCubeLevel, 5);
  EXPECT_EQ(gm->MaxFreeCube(), 10);
  gm->CheckAndDestroySmallCube();
  EXPECT_EQ(gm->MinCubeLevel, 10);
  gm->CheckAndDestroySmallCube();
  EXPECT_EQ(gm->MinCubeLevel, 10);
}

TEST_F(GameManagerTest, HuntingIsWonAtTheLastOpponentsDeathEvenWhileThePlayerIsDead) {
  MakeTrain({4}, glm::vec3(0.0f), 0.0f, 0, true);
  Train& a = roster->CreateAiTrain({1}, 2);
  Train& b = roster->CreateAiTrain({2, 1}, 2);
  EXPECT_EQ(a.Object().Name(), "AITrain0()") << "an empty identity sheet leaves the name empty";
  Start(GameMode::Hunting);
  a.Die(false);
  EXPECT_EQ(gm->Stage, GameState::Running);
  // The player dies while b still lives, so b's death finds the match already ended as Die. That
  // stage must stand until the revive, which then ends the match as won.
  roster->MyTrain->Die(false);
  b.Die(false);
  EXPECT_EQ(gm->Stage, GameState::Die);
  gm->Revive();
  EXPECT_EQ(gm->Stage, GameState::Win) << "the win waited for the revive";
}

TEST_F(GameManagerTest, SurvivalReplacesDeadOpponents) {
  MakeTrain({10}, glm::vec3(0.0f), 0.0f, 0, true);
  gm->SetGameMode(GameMode::Survival);
  // The opponents are made by a routine that can take several frames, so it has to finish before
  // they are counted and the match is run.
  const engine::RoutineHandle init = roster->StartRoutine(roster->InitAITrain());
  while (init.IsRunning()) RunFrames(1);
  ASSERT_EQ(roster->aiTrains.size(), 3u);
  gm->Run();
  roster->aiTrains.front()->Die(false);
  // No frame runs after the death, so the replacement is already listed when Die returns. It
  // stands at the back, and its level lies within 2 of the player's 10.
  ASSERT_EQ(roster->aiTrains.size(), 3u);
  const Train* fresh = roster->aiTrains.back().Get();
  EXPECT_GE(fresh->Level(), 8);
  EXPECT_LE(fresh->Level(), 12);
  EXPECT_TRUE(fresh->Running());
}

TEST_F(GameManagerTest, AfterTheMatchPrewarmDeathsAreReplacedFromThePoolByCleanTrains) {
  MakeTrain({10}, glm::vec3(0.0f), 0.0f, 0, true);
  gm->SetGameMode(GameMode::Survival);
  const engine::RoutineHandle init = roster->StartRoutine(roster->InitAITrain());
  while (init.IsRunning()) RunFrames(1);
  roster->PrewarmForMatch();
  engine::ObjectPool& pool = engine::ObjectPool::Of(Engine());
  // Trains in use and trains waiting are added up, since a reused one merely moves from one count
  // to the other; the sum grows only when a train is made.
  const std::size_t made = pool.ActiveCount(roster->aiTrainTemplate) + pool.InactiveCount(roster->aiTrainTemplate);
  gm->Run();
  // The first victim dies with every power running; its replacement comes in the same
  // step, before the victim is back in the pool: that one is the spare.
  Train* victim = roster->aiTrains.front().Get();
  victim->ActiveImmortal();
  victim->ActiveMagnet();
  victim->ActiveHammer();
  victim->Die(false);
  RunFrames(1);
  // With replacements added at the back, these deaths take the other two first opponents and then
  // the spare, so the victim is not killed again once it has returned. The frame after each death
  // lets the dead train get back to the pool.
  for (int i = 0; i < 3; ++i) {
    roster->aiTrains.front()->Die(false);
    RunFrames(1);
  }
  EXPECT_EQ(pool.ActiveCount(roster->aiTrainTemplate) + pool.InactiveCount(roster->aiTrainTemplate), made)
      << "no train is made during play";
  const auto reused = std::find_if(roster->aiTrains.begin(), roster->aiTrains.end(),
                                   [victim](const engine::Ref<Train>& t) { return t.Get() == victim; });
  ASSERT_NE(reused, roster->aiTrains.end()) << "the victim came back as a replacement";
  EXPECT_FALSE(victim->Dead());
  EXPECT_FALSE(victim->IsImmortal);
  EXPECT_FALSE(victim->Held);
  EXPECT_TRUE(victim->Running());
  EXPECT_EQ(victim->MagnetEndTime, Train::NEVER);
  std::size_t accessories = 0;
  // Shields, magnets and hammers hang on the train as children that the pool owns. Children the
  // pool does not own are part of the train itself and are not counted.
  for (std::size_t i = 0; i < victim->Object().ChildCount(); ++i)
    if (const engine::SceneObject* c = victim->Object().Child(i); c && c->IsOn() && pool.Owns(*c)) ++accessories;
  EXPECT_EQ(accessories, 0u) << "no shield, magnet or hammer of its last life";
}

// The draw is random, hence the repeats. Starting at 3 and falling strictly without passing 0, a
// list has at most four entries: 3, 2, 1, 0.
TEST_F(GameManagerTest, RandomCubeLevelsDecreaseStrictlyFromTheHead) {
  for (int i = 0; i < 20; ++i) {
    const std::vector<int> levels = roster->CreateRandomCubeLevel(3);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), 3);
    for (std::size_t j = 1; j < levels.size(); ++j) EXPECT_LT(levels[j], levels[j - 1]);
    EXPECT_GE(levels.back(), 0);
  }
}

}  // namespace

namespace {

TEST_F(GameManagerTest, LevelEndCarriesTheMatchAsItWasPlayed) {
  UserData& user = UserData::Cache();
  user.Init(*settings);  // per-mode lists sized, as at start-up
  MakeTrain({6}, glm::vec3(0.0f), 0.0f, 0, true);
  // As the sole opponent, its death wins the match at once, before any game time has passed.
  Train& last = roster->CreateAiTrain({1}, 2);
  Start(GameMode::Hunting);
  last.Die(false);
  ASSERT_EQ(gm->Stage, GameState::Win);

  // "level_end" carries the match as it was played, not the profile the reward changes.
  const AnalyticsManager::RunState* analytics = AnalyticsManager::State();
  ASSERT_NE(analytics, nullptr);
  // Searched from the back, because the queue may still hold the end of an earlier match and the
  // newest one is wanted.
  const auto end = std::find_if(analytics->logQueue.rbegin(), analytics->logQueue.rend(),
                                [](const auto& e) { return e.name == "level_end"; });
  ASSERT_NE(end, analytics->logQueue.rend());
  using V = AnalyticsParameter::Value;
  // The order counts, as the entries are compared place by place. The kill count is 0 because the
  // test lets the opponent die directly, without reporting a kill by the player.
  const std::vector<std::pair<std::string, V>> expected = {
      {"mode", V(std::string("Hunting"))}, {"stage", V(std::string("Win"))}, {"rank", V(std::string("1"))},
      {"number", V(std::string("6"))},     {"play_time", V(0.0)},            {"kill", V(std::int64_t{0})},
      {"revive", V(std::int64_t{0})},      {"speed_up", V(std::int64_t{0})}, {"big_cube", V(std::string("False"))},
      {"win_streak", V(std::int64_t{0})}};
  ASSERT_EQ(end->parameters.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(end->parameters[i].name, expected[i].first);
    // The index tells which type the value holds, so the text "1" cannot pass for the number 1.
    // For play_time this is the sole check on the value, as its amount depends on the clock.
    EXPECT_EQ(end->parameters[i].value.index(), expected[i].second.index()) << expected[i].first;
    if (expected[i].first != "play_time") {
      EXPECT_EQ(end->parameters[i].value, expected[i].second) << expected[i].first;
    }
  }
}

}  // namespace
