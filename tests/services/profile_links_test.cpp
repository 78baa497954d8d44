/*
 * Checks that the profile hooks carry data both ways: a coin change travels from the profile
 * through the analytics manager into the events file, and the ads hooks read and update the same
 * cached profile. The fixture gives each test its own data folder, so counts start from nothing.
 */
#include "services/profile_links.hpp"

#include "config/game_setting_sheet.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/json_lines.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ProfileLinksTest : public test::EngineFixture {
 protected:
  UserData& Profile() {
    UserData& profile = UserData::Cache();
    GameSettingSheet row;
    row.levelTime = 150;
    profile.Init(row);
    return profile;
  }
  std::vector<nlohmann::json> Events() { return test::ReadJsonLines(DataFolder() / "analytics" / "events.jsonl"); }
};

TEST_F(ProfileLinksTest, ACoinChangeReachesTheAnalyticsEventsWithItsTypes) {
  ProfileLinks::ConnectAnalytics();
  Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
  Profile().AddCoin(250, "end_game");
  // Stops at the first event and gives up after 600 frames, in which case the size check below
  // fails with 0.
  for (int i = 0; i < 600 && Events().empty(); ++i) RunFrames(1);
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "resources");
  EXPECT_EQ(events[0]["parameters"]["r_a"], 250) << events[0].dump();
}

TEST_F(ProfileLinksTest, AdsReadTheLevelAndCountWatchedVideosInTheSavedProfile) {
  // Taken before the profile is filled in, so the 4 below shows that the hook reads at call time.
  const AdsProfileHooks hooks = ProfileLinks::ForAds();
  UserData& profile = Profile();
  profile.startGameCount = 4;
  EXPECT_EQ(hooks.startGameCount(), 4);
  hooks.countWatchedVideo();
  hooks.countWatchedVideo();
  EXPECT_EQ(UserData::Cache().adsCount, 2);
  Restart();
  EXPECT_EQ(UserData::Load().adsCount, 2) << "each counted video is saved";
}

}  // namespace
