/*
 * Checks what UserData::Init makes of a new profile, a damaged one and one from another build, and
 * that a saved profile comes back unchanged after a restart. Loaded lays JSON over a default
 * record and runs Init on it, while InitedProfile works on the live cached profile. Init learns
 * how many skins and effects exist through the hooks that the fixture ties to totalSkin and
 * totalFx, so a test that changes these has to do so before it loads.
 */
#include "profile/user_data.hpp"

#include "engine/core/log.hpp"
#include "framework/json_wrapper.hpp"
#include "framework/local_data.hpp"
#include "tests/profile/profile_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace {

using Quilnar::JsonWrapper;
using Quilnar::LocalData;

class UserDataInitTest : public test::ProfileFixture {
 protected:
  // A record read from `json` as the store reads a saved one (fields missing keep their defaults), then Init.
  static UserData Loaded(const std::string& json) {
    UserData profile = LocalData::NewT<UserData>();
    JsonWrapper::FromJsonOverwrite(json, profile);
    profile.Init(Setting());
    return profile;
  }
  // Turns the profile into JSON so that a case can compare fields by their saved names.
  static nlohmann::json Json(const UserData& profile) { return nlohmann::json::parse(JsonWrapper::ToJson(profile)); }
};

TEST_F(UserDataInitTest, NewProfileStartsWithOneOfEachSkillOnlyTheDefaultsOwnedAndTheLevelTime) {
  const UserData& profile = InitedProfile();

  EXPECT_TRUE(std::regex_match(profile.name, std::regex("Player[0-9]{6}"))) << profile.name;
  EXPECT_EQ(profile.Coin(), 0);
  EXPECT_EQ(profile.skillNumber, (std::vector<std::int32_t>{1, 1, 1}));
  EXPECT_EQ(profile.skillUpgrade, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(profile.endCount, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(profile.highestCube, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_FLOAT_EQ(profile.bestTime, 150.0f);
  // Id 0 is owned without being listed, which is why both owned lists are empty further down.
  EXPECT_TRUE(profile.GetOwnedSkin(0));
  EXPECT_TRUE(profile.GetOwnedFx(0));
  EXPECT_FALSE(profile.GetOwnedSkin(1));
  EXPECT_FALSE(profile.GetOwnedFx(1));
  EXPECT_TRUE(profile.ownedSkin.empty() && profile.newSkinTag.empty() && profile.ownedFx.empty());
  EXPECT_EQ(profile.SkinId(), 0);
  EXPECT_EQ(profile.SpeedUpFxId(), 0);
}

TEST_F(UserDataInitTest, RandomNamesAreDrawnFromTheWholeRangeAndNeverLeaveIt) {
  // The range holds 864,198 numbers, so 2000 draws should repeat only two or three times. The
  // limit of 1900 leaves wide room for chance, yet a generator that uses a small part of the range
  // would fail.
  std::set<std::string> names;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = UserData::RandomName();
    // rfind from position 0 can match only at the start, so this is a prefix test. It has to stop
    // the test on failure, because the number is cut from the sixth character on.
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    const long number = std::stol(name.substr(6));
    ASSERT_GE(number, 123456) << name;
    ASSERT_LT(number, 987654) << name;
    names.insert(name);
  }
  EXPECT_GT(names.size(), 1900u);
}

TEST_F(UserDataInitTest, SavedJsonListsEveryFieldInOrderUnderTheTypeName) {
  InitedProfile().Save();
  // What the developer tools read by type name is the saved profile's JSON.
  const auto saved = nlohmann::ordered_json::parse(LocalData::GetAllBaseData().at("UserData").LoadJson());
  // The text is parsed as ordered_json because the plain json type sorts its keys, which would
  // hide the saved order.
  std::vector<std::string> keys;
  for (const auto& [key, value] : saved.items()) keys.push_back(key);
  const std::vector<std::string> expected{
      "name",         "coin",         "eventItem",    "skipTicket",  "claimIdle",      "claimDaily", "dailyIndex",
      "spinTime",     "skillNumber",  "skillUpgrade", "skinId",      "ownedSkin",      "newSkinTag", "speedUpFxId",
      "ownedFx",      "tutPopupIdx",  "trialTicket",  "openAppCount", "startGameCount", "winStreak", "adsCount",
      "endCount",     "killCount",    "deadCount",    "highestCube", "godlikeCount",   "win",        "bestTime"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(saved["bestTime"], 150);
  EXPECT_EQ(saved["skillNumber"], nlohmann::json::parse("[1,1,1]"));
}

// A saved profile of another build or a damaged one is made consistent by Init.
TEST_F(UserDataInitTest, InitMendsWhatASavedProfileHolds) {
  struct Case {
    const char* saved;
    const char* expected;  // the fields Init must leave so
  };
  // Three zeros are a valid skill list and stay, while an empty or null one is refilled with ones.
  // Short lists are padded with 0 and long ones cut to three. Owned ids must be above 0 and below
  // the total, and the first of a repeated id is kept: of [3,0,-2,3,20,7,19,7] with 20 skins,
  // [3,7,19] remains. Tags are checked against the mended owned list, so 20 loses its tag too. A
  // bestTime of 0.1 is replaced by the level time, but 0.2 is kept.
  const Case cases[] = {
      {R"({"skillNumber":[0,0,0]})", R"({"skillNumber":[0,0,0]})"},
      {R"({"skillNumber":[]})", R"({"skillNumber":[1,1,1]})"},
      {R"({"skillNumber":null})", R"({"skillNumber":[1,1,1],"skillUpgrade":[0,0,0]})"},
      {R"({"skillNumber":[4],"skillUpgrade":[2,3,4,5,6]})", R"({"skillNumber":[4,0,0],"skillUpgrade":[2,3,4]})"},
      {R"({"endCount":[5],"highestCube":[1,2,3,4]})", R"({"endCount":[5,0,0],"highestCube":[1,2,3]})"},
      {R"({"ownedSkin":[3,0,-2,3,20,7,19,7]})", R"({"ownedSkin":[3,7,19]})"},
      {R"({"ownedSkin":null,"newSkinTag":null,"ownedFx":null})", R"({"ownedSkin":[],"newSkinTag":[],"ownedFx":[]})"},
      // "New" tags are for owned skins only: stale ones go with the ids they stood for.
      {R"({"newSkinTag":[3,5]})", R"({"ownedSkin":[],"newSkinTag":[]})"},
      {R"({"ownedSkin":null,"newSkinTag":[4]})", R"({"ownedSkin":[],"newSkinTag":[]})"},
      {R"({"ownedSkin":[3,20,5],"newSkinTag":[5,20,9,5,3]})", R"({"ownedSkin":[3,5],"newSkinTag":[5,3]})"},
      {R"({"ownedFx":[0,15,2,2,14,-1]})", R"({"ownedFx":[2,14]})"},
      {R"({"bestTime":0.1})", R"({"bestTime":150})"},
      {R"({"bestTime":-3})", R"({"bestTime":150})"},
      {R"({"bestTime":0.2})", R"({"bestTime":0.2})"},
      {R"({"bestTime":42.5})", R"({"bestTime":42.5})"},
      {R"({"name":"Bob","coin":12})", R"({"name":"Bob","coin":12})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    const nlohmann::json after = Json(Loaded(c.saved));
    const nlohmann::json expected = nlohmann::json::parse(c.expected);
    // Only the fields named in the case are compared; the rest of the profile may hold anything.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(after[key], value) << key;
  }
  EXPECT_TRUE(std::regex_match(Loaded(R"({"name":""})").name, std::regex("Player[0-9]{6}")));
}

TEST_F(UserDataInitTest, ListsOfABuildWithMoreSkinsKeepOnlyTheIdsThisBuildHas) {
  // With 8 skins the valid ids end at 7, so 8, 9 and 30 go and the order of the others is kept.
  // With 5 effects, id 5 goes in the same way.
  totalSkin = 8;
  totalFx = 5;
  const UserData profile = Loaded(R"({"ownedSkin":[9,2,7,8,30],"ownedFx":[4,5,1]})");
  EXPECT_EQ(profile.ownedSkin, (std::vector<std::int32_t>{2, 7}));
  EXPECT_EQ(profile.ownedFx, (std::vector<std::int32_t>{4, 1}));
}

TEST_F(UserDataInitTest, WithoutTheCountsWiredInNoOwnedIdIsDropped) {
  // With no count there is no upper limit to check, so 40 and 99 stay. The other rules still hold:
  // [40,0,3,40,-1] loses its 0, its -1 and the second 40.
  UserData::Hooks().TotalSkin = nullptr;
  UserData::Hooks().TotalFx = nullptr;
  // Capturing starts before the load because the warning is logged while the profile is being made
  // ready.
  engine::LogCapture log;
  const UserData profile = Loaded(R"({"ownedSkin":[40,0,3,40,-1],"ownedFx":[99]})");
  EXPECT_EQ(profile.ownedSkin, (std::vector<std::int32_t>{40, 3}));
  EXPECT_EQ(profile.ownedFx, (std::vector<std::int32_t>{99}));
  EXPECT_TRUE(profile.GetOwnedSkin(40));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "counts are not wired in"));
}

TEST_F(UserDataInitTest, ProfileSurvivesASaveAndARestartAndAStartUpInitChangesNothing) {
  UserData& profile = InitedProfile();
  profile.name = "Ann";
  // This total does not fit in 32 bits, so it also shows that coins are saved at full width.
  profile.AddCoin(1234567890123, "Cheat");
  profile.eventItem = 9;
  profile.claimIdle = 638'000'000'000'000'000;
  // All skills used up must stay so: the Init after the restart may not take the zeros for a new
  // profile and hand out ones.
  profile.skillNumber = {0, 0, 0};
  profile.SetOwnedSkin(4);
  profile.SetOwnedSkin(18, false);
  profile.SetOwnedFx(13);
  profile.SetSkinId(4);
  profile.trialTicket = true;
  profile.IncEndGameCount(GameMode::Event);
  profile.SetHighestCube(GameMode::Survival, 9);
  profile.bestTime = 37.25f;
  profile.openAppCount += 1;
  profile.Save();
  // The snapshot is taken before the try skin and the five extra coins, so neither is part of what
  // must come back.
  const std::string before = JsonWrapper::ToJson(profile);
  UserData::SetTrySkin(7);
  profile.AddCoin(5, "InGameItem", true);
  profile.Save();

  RestartGame();
  // Drops the events of the first run, so that the last check sees those of the second run alone.
  events.clear();
  // The profile is fetched anew because the restart brings a new engine; the earlier reference is
  // not used from here on.
  UserData& again = InitedProfile();
  again.AddCoin(-5, "Test", false);  // undo the coins saved after `before`
  EXPECT_EQ(JsonWrapper::ToJson(again), before);
  // The try skin and the held-back log belong to the run that set them.
  EXPECT_EQ(again.SkinId(), 4);
  UserData::PushDelayCoinLog();
  // Had the held-back log survived, the push would add a line for the five coins gained. What
  // remains is the -5, logged at once as an amount of 5 with the direction "out".
  EXPECT_EQ(events, (std::vector<std::string>{"resources: r_type=coin r_io=out r_a=#5 r_w=Test"}));
}

}  // namespace
