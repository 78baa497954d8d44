/*
 * Runs the menu tour three times over one data folder, with the clock 0, 12 and 24 hours ahead,
 * and checks which profile values each visited screen changed. Every run carries on from the same
 * folder, so their order matters: the first run's claims are why the second finds nothing to
 * claim.
 */
#include "app/meta_tour.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

// A change is text that starts with its key and a colon. Matching the colon too keeps "coin" from
// matching a longer key that begins with it.
bool Changed(const app::TourStep& step, const std::string& key) {
  return std::ranges::any_of(step.changes, [&](const std::string& c) { return c.rfind(key + ":", 0) == 0; });
}

TEST(MetaTourTest, VisitsEveryScreenKeepsEveryChangeAndTheNextDayClaimsAgain) {
  test::TempFolder data;
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = test::SourceDir() / "data";
  def.seed = 5;
  const app::TourSummary first = app::RunMetaTour(def);
  EXPECT_TRUE(first.savedProfileMatches);
  EXPECT_EQ(first.profile, "one played match recorded") << "so rankings, upgrades and the event are on offer";
  std::vector<std::string> screens;
  for (const auto& step : first.steps) screens.push_back(step.screen);
  EXPECT_EQ(screens, (std::vector<std::string>{"DailyRewardPopup", "IdleRewardPopup", "SpinPopup", "ShopPopup",
                                               "UpgradePopup", "SkinPopup", "RankingPopup", "EventNotificationPopup",
                                               "EventShopPopup", "ChangeNamePopup", "SettingMenu", "Home"}));
  // Indices follow the screen list above: 0 is the daily reward, 2 the spin, 9 the name change, 10
  // the settings.
  EXPECT_TRUE(Changed(first.steps[0], "dailyIndex"));
  EXPECT_TRUE(Changed(first.steps[1], "coin")) << "a new profile's idle coins";
  EXPECT_TRUE(Changed(first.steps[2], "spinTime"));
  // Stops the test on an empty list, since the next line reads its first element.
  ASSERT_EQ(first.steps[9].changes.size(), 1u);
  EXPECT_TRUE(first.steps[9].changes[0].ends_with(" -> Tour Player")) << first.steps[9].changes[0];
  for (const char* key : {"MusicEnable", "SoundEnable", "VibrationEnable"}) EXPECT_TRUE(Changed(first.steps[10], key));

  // Twelve hours on: the daily and the wheel wait; a day on they pay again.
  def.clockOffsetHours = 12;
  const app::TourSummary soon = app::RunMetaTour(def);
  EXPECT_FALSE(Changed(soon.steps[0], "dailyIndex"));
  EXPECT_FALSE(Changed(soon.steps[2], "spinTime"));
  def.clockOffsetHours = 24;
  const app::TourSummary nextDay = app::RunMetaTour(def);
  EXPECT_TRUE(Changed(nextDay.steps[0], "dailyIndex"));
  EXPECT_TRUE(Changed(nextDay.steps[2], "spinTime"));

  std::ostringstream json;
  app::WriteTourJson(nextDay, json);
  const auto parsed = nlohmann::json::parse(json.str());
  EXPECT_EQ(parsed["screens"].size(), 12u);
  EXPECT_TRUE(parsed["savedProfileMatches"].get<bool>());
}

}  // namespace
