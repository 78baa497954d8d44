#include "app/match_runner.hpp"
#include "app/match_summary.hpp"
#include "tests/app/summary_text.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Played {
  app::MatchSummary summary;
  std::string plain;
  std::string trace;
};

// One match in a fresh data folder, its summary printed and its trace read back.
Played Play(GameMode mode, std::uint64_t seed, bool bot, double seconds, bool fresh = false) {
  test::TempFolder data;
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = test::SourceDir() / "data";
  def.seed = seed;
  def.mode = mode;
  def.bot = bot;
  def.fresh = fresh;
  def.maxSeconds = seconds;
  def.trace = data.Path() / "trace.jsonl";
  Played played;
  played.summary = app::RunHeadlessGame(def);
  played.plain = test::PlainSummary(played.summary);
  played.trace = test::ReadText(def.trace);
  return played;
}

TEST(MatchRunnerTest, EveryModeEndsInAValidStateWithConsistentCounters) {
  const struct {
    GameMode mode;
    const char* name;
  } modes[] = {{GameMode::Hunting, "Hunting"}, {GameMode::Survival, "Survival"}, {GameMode::Event, "Event"}};
  for (const auto& m : modes) {
    const Played p = Play(m.mode, 7, true, 10.0);
    const app::MatchSummary& s = p.summary;
    SCOPED_TRACE(m.name);
    EXPECT_EQ(s.mode, m.name);
    EXPECT_TRUE(s.endState == "limit" || s.endState == "Die" || s.endState == "Win" || s.endState == "TimeOut")
        << s.endState;
    EXPECT_GT(s.playTime, 0.0);
    EXPECT_LE(s.playTime, 10.0 + 1.0 / 30.0);
    if (s.endState == "limit") {
      EXPECT_GE(s.playTime, 10.0);
    }
    EXPECT_GE(s.highestLevel, s.headLevel);
    EXPECT_GE(s.rank, 1);
    EXPECT_LE(s.rank, s.opponentsAlive + 1);
    EXPECT_GE(s.kills, 0);
    EXPECT_GT(s.looseCubes, 0);
    EXPECT_GE(s.coinsAfter, s.coinsBefore);
    EXPECT_EQ(s.traceLines, static_cast<std::uint64_t>(std::count(p.trace.begin(), p.trace.end(), '\n')));
    EXPECT_NE(p.trace.find("\"event\":\"take\""), std::string::npos) << "the bot ate";
    EXPECT_NE(p.trace.find("{\"t\":"), std::string::npos);
  }
}

TEST(MatchRunnerTest, TheSameSeedPlaysTheSameMatchByteForByte) {
  const Played a = Play(GameMode::Survival, 42, true, 8.0);
  const Played b = Play(GameMode::Survival, 42, true, 8.0);
  EXPECT_EQ(a.plain, b.plain);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_GT(a.summary.traceLines, 10u);
  const Played other = Play(GameMode::Survival, 43, true, 8.0);
  EXPECT_NE(a.trace, other.trace) << "the seed changes the match";
}

TEST(MatchRunnerTest, WithoutTheBotTheTrainRunsStraight) {
  const Played p = Play(GameMode::Hunting, 3, false, 5.0);
  EXPECT_EQ(p.summary.endState == "limit" || p.summary.endState == "Die", true) << p.summary.endState;
  EXPECT_EQ(p.trace.find("\"event\":\"speed_up\",\"train\":\"MyTrain\""), std::string::npos);
}

// The bot presses the skill buttons through the hit test, in turn, while the stock lasts
// (one charge each on a new profile; items may start a shield or magnet too), and its
// quick touches still fire speed-ups.
TEST(MatchRunnerTest, TheBotFiresSkillsFromItsStockAndSpeedUps) {
  const Played p = Play(GameMode::Hunting, 3, true, 24.0);
  const auto count = [&](const std::string& fragment) {
    std::size_t n = 0;
    for (std::size_t at = p.trace.find(fragment); at != std::string::npos; at = p.trace.find(fragment, at + 1)) ++n;
    return n;
  };
  for (const char* skill : {"Hammer", "Magnet", "Shield"}) {
    SCOPED_TRACE(skill);
    EXPECT_GE(count(std::string("\"event\":\"skill\",\"train\":\"MyTrain\",\"skill\":\"") + skill + "\""), 1u);
  }
  EXPECT_GE(count("\"event\":\"speed_up\",\"train\":\"MyTrain\",\"item\":false"), 1u);
}

// The runner plays as a person does, through the screens: a new player's profile first
// gets a played match recorded (so every card is offered), unless --fresh keeps it.
TEST(MatchRunnerTest, PlaysThroughTheScreensFromLaunchToHome) {
  const struct {
    bool fresh;
    GameMode mode;
    const char* playedMode;
    const char* profile;
    std::vector<std::string> screens;
  } cases[] = {
      {false, GameMode::Event, "Event", "one played match recorded",
       {"LaunchLoading", "Home", "SelectMode", "Loading", "SelectBonus", "Loading", "Match", "Home"}},
      {true, GameMode::Survival, "Hunting", "new player",
       {"LaunchLoading", "Home", "SelectMode", "Loading", "Match", "Home"}},
  };
  for (const auto& c : cases) {
    const Played p = Play(c.mode, 11, true, 3.0, c.fresh);
    SCOPED_TRACE(c.profile);
    EXPECT_EQ(p.summary.mode, c.playedMode);
    EXPECT_EQ(p.summary.profile, c.profile);
    EXPECT_EQ(p.summary.screens, c.screens);
    EXPECT_NE(p.plain.find("screens: LaunchLoading > Home > SelectMode"), std::string::npos) << p.plain;
  }
}

// The game time of the trace's first "stage" event of `stage`.
double StageTime(const std::string& trace, const std::string& stage) {
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "stage" && event["stage"] == stage) return event["t"].get<double>();
  }
  ADD_FAILURE() << "no stage " << stage;
  return 0.0;
}

// A match that ends passes through the end-of-match popup before home; one stopped at the
// limit goes straight home. Its play time runs to the end, not to the popup's answer.
TEST(MatchRunnerTest, AnEndedMatchPassesThroughTheEndOfMatchPopup) {
  const Played p = Play(GameMode::Hunting, 1, false, 40.0);
  ASSERT_EQ(p.summary.endState, "Die") << "the straight run meets a bigger train";
  const std::vector<std::string> tail(p.summary.screens.end() - 3, p.summary.screens.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Match", "EndGame", "Home"}));
  // To within the frame in which it ended: the runner sees the end once that frame has run.
  EXPECT_NEAR(p.summary.playTime, StageTime(p.trace, "Die") - StageTime(p.trace, "Running"), 1.0 / 30.0);
}

// The soak's run: matches over every mode in one engine, home between them. After the first
// match the daily reward opens over home by itself, the mode selection's event card lies
// over the home screen's own event button, and a match stopped at the limit is given up
// with the flag: each one still reaches its match and comes home.
TEST(MatchRunnerTest, SeveralMatchesInOneEngineReachEveryModeAndComeHome) {
  test::TempFolder data;
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = test::SourceDir() / "data";
  def.seed = 3;
  def.mode = GameMode::Hunting;
  def.modeCycle = {GameMode::Hunting, GameMode::Survival, GameMode::Event};
  def.matches = 3;
  def.bot = true;
  def.maxSeconds = 8.0;
  std::vector<app::MatchSummary> played;
  def.afterMatch = [&played](std::uint64_t, const app::MatchSummary& s) { played.push_back(s); };
  app::RunHeadlessGame(def);

  ASSERT_EQ(played.size(), 3u);
  const char* modes[] = {"Hunting", "Survival", "Event"};
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(modes[i]);
    EXPECT_EQ(played[i].mode, modes[i]);
    EXPECT_EQ(played[i].screens.back(), "Home");
    EXPECT_NE(std::find(played[i].screens.begin(), played[i].screens.end(), "Match"), played[i].screens.end());
  }
  EXPECT_EQ(played[1].screens.front(), "Home");
  EXPECT_NE(std::find(played[1].screens.begin(), played[1].screens.end(), "DailyReward"), played[1].screens.end())
      << "the daily reward over home was closed";
  EXPECT_EQ(played[0].seed, 3u);
  EXPECT_NE(played[1].seed, played[2].seed) << "later seeds are drawn from the first";
}

TEST(MatchRunnerTest, AHomeRunCountsTheLaunchInTheProfile) {
  test::TempFolder data;
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = test::SourceDir() / "data";
  def.frames = 10;
  EXPECT_EQ(app::RunHeadlessGame(def).endState, "home");
  int records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    if (entry.path().filename().string().starts_with("D")) ++records;
  EXPECT_EQ(records, 1) << "the profile was saved";
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "sequence"));
}

TEST(MatchSummaryTest, JsonHasTheDocumentedKeysInOrder) {
  app::MatchSummary s;
  s.seed = 5;
  s.mode = "Survival";
  s.endState = "limit";
  s.playTime = 12.5;
  s.screens = {"Home", "SelectMode"};
  std::ostringstream out;
  app::WriteJson(s, out);
  EXPECT_EQ(out.str(),
            "{\"seed\":5,\"mode\":\"Survival\",\"end_state\":\"limit\",\"play_time\":12.5,\"head_level\":0,"
            "\"highest_level\":0,\"kills\":0,\"rank\":0,\"revives\":0,\"opponents_alive\":0,\"loose_cubes\":0,"
            "\"coins_before\":0,\"coins_after\":0,\"analytics_events\":0,\"trace_lines\":0,"
            "\"profile\":\"as found\",\"screens\":[\"Home\",\"SelectMode\"]}\n");
}

}  // namespace
