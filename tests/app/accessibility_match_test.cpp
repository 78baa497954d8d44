#include "app/match_runner.hpp"
#include "app/match_summary.hpp"
#include "tests/app/summary_text.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Played {
  app::MatchSummary summary;
  std::string plain;
  std::string trace;
  std::string settingsAfter;
};

// A seeded bot match in a fresh data folder whose settings store already holds `switches`
// turned on, as a restart after the player chose them finds it.
Played Play(const std::vector<std::string>& switches) {
  test::TempFolder data;
  nlohmann::json stored = nlohmann::json::object();
  for (const std::string& key : switches) stored[key] = {{"int", 1}};
  std::ofstream(data.Path() / "settings.json") << stored.dump();
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = test::SourceDir() / "data";
  def.seed = 10;  // the bot kills twice and picks up coin boxes within the time
  def.mode = GameMode::Hunting;
  def.bot = true;
  def.maxSeconds = 9.0;
  def.trace = data.Path() / "trace.jsonl";
  Played played;
  played.summary = app::RunHeadlessGame(def);
  played.plain = test::PlainSummary(played.summary);
  played.trace = test::ReadText(def.trace);
  played.settingsAfter = test::ReadText(data.Path() / "settings.json");
  return played;
}

// The accessibility switches change what the player sees, never what happens: no draw from
// the game's stream, no timing of play. The same seeded match, its summary and its trace,
// byte for byte, with all of them off and with all three on.
TEST(AccessibilityMatchTest, ASeededMatchPlaysTheSameByteForByteWithTheSwitchesOnOrOff) {
  const Played off = Play({});
  ASSERT_GE(off.summary.kills, 1) << "the match must reach the kill's camera shake";
  ASSERT_NE(off.trace.find(R"("train":"MyTrain","type":"BoxCoin")"), std::string::npos) << "and a coin box's flight";
  const std::vector<std::string> all{"ColorBlindCubes", "LargeNumbers", "ReducedMotion"};
  const Played on = Play(all);
  const nlohmann::json kept = nlohmann::json::parse(on.settingsAfter);
  for (const std::string& key : all) EXPECT_EQ(kept.value(key, nlohmann::json{}), nlohmann::json({{"int", 1}})) << key;
  EXPECT_EQ(on.plain, off.plain);
  EXPECT_EQ(on.trace, off.trace);
}

}  // namespace
