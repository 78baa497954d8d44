/*
 * Drives the AnalyticsManager frame by frame inside a test engine and checks what reaches the
 * outside: the JSON lines files in the data folder, the SDK's user properties and the captured
 * log. Logging calls are static and may come before a manager exists; they wait in a queue until
 * the SDK is ready, then drain one per frame. Remote values come from a server file which a test
 * writes before it adds the manager, because the fetch follows from that start. Restart begins a
 * new run, which is how the tests tell what lasts for one run from what is kept between launches.
 */
#include "services/analytics_manager.hpp"

#include "engine/core/log.hpp"
#include "sdk/analytics_sdk.hpp"
#include "sdk/remote_config.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/json_lines.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) { return test::ReadJsonLines(file); }

class AnalyticsManagerTest : public test::EngineFixture {
 protected:
  AnalyticsManager& AddManager() {
    return Scene().CreateObject("AnalyticsManager").Add<AnalyticsManager>();
  }
  // Call this before the frames in which the fetch happens. The temporary stream closes at the end
  // of the statement, so the file is complete when this returns.
  void WriteServer(const nlohmann::json& values) {
    std::ofstream(DataFolder() / "remote_config.json") << values.dump();
  }
  /// Runs frames until `done` holds (at most ten seconds).
  template <class Condition>
  void RunUntil(Condition done) {
    // 600 frames make the ten seconds at 60 frames a second. The condition is tested before each
    // frame, so one that already holds runs none, and the loop stops right after the frame that
    // made it true; tests that count frames from there depend on this.
    for (int i = 0; i < 600 && !done(); ++i) RunFrames(1);
    // A failed ASSERT returns from this helper alone: the calling test is marked as failed but
    // goes on with its next line.
    ASSERT_TRUE(done()) << "the condition never came true";
  }
  std::vector<nlohmann::json> Events() { return ReadLines(DataFolder() / "analytics" / "events.jsonl"); }
  std::optional<std::string> Property(std::string_view name) {
    return sdk::AnalyticsSdk::Of(Engine()).UserProperty(name);
  }
};

TEST_F(AnalyticsManagerTest, QueuedEventsWaitForTheSdkThenGoOnePerFrameInOrder) {
  // Logged with no manager in the scene yet, so these ten must survive in static storage until one
  // is added.
  for (int i = 0; i < 10; ++i) AnalyticsManager::LogEvent("use_skill", {{"type", "Hammer"}, {"number", std::to_string(i)}});
  AddManager();
  RunUntil([] { return AnalyticsManager::SdkInitialized(); });
  // The frame that makes the SDK ready sends nothing itself; the first event goes out on the
  // following frame.
  EXPECT_TRUE(Events().empty());
  for (std::size_t sent = 1; sent <= 10; ++sent) {
    RunFrames(1);
    const auto events = Events();
    ASSERT_EQ(events.size(), sent);
    // Numbers start at 0, so after the first frame the last line holds "0" and after the tenth it
    // holds "9". Together with the size check this proves both the order and the pace.
    EXPECT_EQ(events.back()["parameters"]["number"], std::to_string(sent - 1));
  }
  // Idle frames after the queue has drained would show an event sent twice.
  RunFrames(5);
  EXPECT_EQ(Events().size(), 10u);

  AnalyticsManager::LogEvent("level_end", {{"mode", "Survival"}, {"play_time", 61.5}, {"kill", 4}});
  RunFrames(1);
  const auto last = Events().back();
  EXPECT_EQ(last["event"], "level_end");
  // The number forms must survive the queue: 61.5 is written as a JSON float, 4 as an integer and
  // not as 4.0.
  EXPECT_TRUE(last["parameters"]["play_time"].is_number_float());
  EXPECT_TRUE(last["parameters"]["kill"].is_number_integer());
}

// An event logged from kept storage writes what the same event logged the usual way
// writes: names, order and value forms; and a long text still arrives whole.
TEST_F(AnalyticsManagerTest, AKnownEventWritesWhatTheUsualCallWrites) {
  AddManager();
  RunUntil([] { return AnalyticsManager::SdkInitialized(); });
  // Forty characters do not fit the in-place buffer of std::string in the common standard
  // libraries, so this text needs storage of its own.
  const std::string longText(40, 'x');
  for (int round = 0; round < 12; ++round) {  // more events than spare lists: they come round again
    AnalyticsManager::LogEvent("use_skill", {{"type", "Magnet"}, {"number", 7}, {"t", 1.5}, {"w", longText}});
    AnalyticsManager::LogKnownEvent("use_skill", {{"type", "Magnet"}, {"number", 7}, {"t", 1.5}, {"w", longText}});
  }
  // Twelve rounds of two make 24 events, which need 24 frames at one per frame; 30 leaves a
  // margin.
  RunFrames(30);
  const auto events = Events();
  ASSERT_EQ(events.size(), 24u);
  // Each round logs the usual call first, so even lines come from LogEvent and the odd line after
  // each from LogKnownEvent.
  for (std::size_t i = 0; i < events.size(); i += 2) {
    EXPECT_EQ(events[i + 1]["event"], events[i]["event"]);
    // The dumped text is compared because the JSON library's == treats 7 and 7.0 as equal, while
    // the text shows the difference.
    EXPECT_EQ(events[i + 1]["parameters"].dump(), events[i]["parameters"].dump());
  }
  EXPECT_TRUE(events.back()["parameters"]["number"].is_number_integer());
  EXPECT_TRUE(events.back()["parameters"]["t"].is_number_float());
  EXPECT_EQ(events.back()["parameters"]["w"], longText);
}

TEST_F(AnalyticsManagerTest, RemoteLookupsUseDefaultsUntilReadyThenTheRemoteStore) {
  // "ads_break_start" is text on purpose, for the wrong type case below, and "show_ticket_on_dead"
  // is left out here so that it exists as an in-app default alone.
  WriteServer({{"max_revive_hunting", 7}, {"inter_delay", 12.5}, {"ads_break_start", "soon"}, {"label", "hello"}});
  sdk::RemoteConfig::Of(Engine()).SetDefaults({{"show_ticket_on_dead", "9"}});
  engine::LogCapture log;

  // Before the manager's package is ready: defaults, and nothing remembered.
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_HUNTING), 3);
  EXPECT_DOUBLE_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::INTER_DELAY), 20.0);
  EXPECT_EQ(AnalyticsManager::GetRemoteValue("label", "none"), "none");
  AnalyticsManager& manager = AddManager();
  RunUntil([&] { return manager.RemoteConfigFetchCompleted(); });
  // The text ends where the fetch time begins, since that part differs from run to run.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Remote data loaded and ready: last fetch time "));

  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_HUNTING), 7);
  // The log line gives the key, whether the remote store defined it, and the value handed back.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetRemoteValue max_revive_hunting True 7"));
  EXPECT_DOUBLE_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::INTER_DELAY), 12.5);
  EXPECT_EQ(AnalyticsManager::GetRemoteValue("label", "none"), "hello");
  // The type of the default selects the overload, so a plain key with an int default is read as a
  // number and one with a text default as text.
  EXPECT_EQ(AnalyticsManager::GetRemoteValue("max_revive_hunting", 1), 7) << "an int default picks the integer form";

  // A key the remote store does not define gives the caller's default, in-app default or not.
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::SHOW_TICKET_ON_DEAD), 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetRemoteValue show_ticket_on_dead False 5"));
  // A remote value of the wrong type gives the default, with an error naming it.
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::ADS_BREAK_START), 6);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ads_break_start\" = \"soon\""));
}

// Numbers are first read mid-match; they are all read (and remembered) when the run's
// fetch is made active, with the values just made active.
TEST_F(AnalyticsManagerTest, EveryRemoteNumberIsReadWhenTheFetchIsMadeActive) {
  WriteServer({{"inter_delay", 12.5}, {"ads_break_per_level", 4}});
  engine::LogCapture log;
  AnalyticsManager& manager = AddManager();
  RunUntil([&] { return manager.RemoteConfigFetchCompleted(); });
  // The test has asked for no value so far, so these three lines can only come from the reading
  // done at activation. The last key is missing from the server file, hence False and its default
  // 999.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetRemoteValue inter_delay True 12.5"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetRemoteValue ads_break_per_level True 4"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetRemoteValue max_revive_survival False 999"));
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::ADS_BREAK_PER_LEVEL), 4);
}

TEST_F(AnalyticsManagerTest, ANumberReadBeforeActivationStaysForTheRunButTextFollowsTheStore) {
  WriteServer({{"max_revive_survival", 50}, {"label", "new"}});
  // A slow fetch opens a gap between the SDK being ready and the values being made active; the
  // early reads below must fall into it.
  sdk::RemoteConfig::Of(Engine()).SetFetchSeconds(1.0);
  AnalyticsManager& manager = AddManager();
  RunUntil([] { return AnalyticsManager::SdkInitialized(); });
  EXPECT_FALSE(manager.RemoteConfigFetchCompleted());
  // This read fixes 999 for the rest of the run, although the server's 50 becomes active later.
  // The text read after it is not held and changes from "old" to "new".
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_SURVIVAL), 999);
  EXPECT_EQ(AnalyticsManager::GetRemoteValue("label", "old"), "old");
  RunUntil([&] { return manager.RemoteConfigFetchCompleted(); });
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_SURVIVAL), 999);
  EXPECT_EQ(AnalyticsManager::GetRemoteValue("label", "old"), "new");

  // The next launch starts with the values activated in this one, before its own fetch ends.
  Restart();
  // Delayed again so that the 50 read below comes from what the earlier launch activated, not from
  // this launch's fetch.
  sdk::RemoteConfig::Of(Engine()).SetFetchSeconds(1.0);
  AddManager();
  RunUntil([] { return AnalyticsManager::SdkInitialized(); });
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_SURVIVAL), 50);
}

TEST_F(AnalyticsManagerTest, MissingDependenciesLeaveTheSdkNeverReady) {
  sdk::AnalyticsSdk::Of(Engine()).SetDependencyStatus(sdk::DependencyStatus::Missing);
  WriteServer({{"max_revive_hunting", 7}});
  engine::LogCapture log;
  AnalyticsManager& manager = AddManager();
  AnalyticsManager::LogEvent("level_start", {{"mode", "Hunting"}});
  RunFrames(1);
  // One frame is too short for the dependency check to answer, so the status still holds its
  // starting value.
  EXPECT_EQ(manager.DependencyStatus(), sdk::DependencyStatus::UnknownFailure);
  RunSeconds(3.0);
  EXPECT_EQ(manager.DependencyStatus(), sdk::DependencyStatus::Missing);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not resolve all analytics dependencies: Missing"));
  EXPECT_FALSE(AnalyticsManager::SdkInitialized());
  EXPECT_FALSE(manager.RemoteConfigFetchCompleted());
  // The server offers 7, but no fetch completes without the SDK, so the key's default stands.
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::MAX_REVIVE_HUNTING), 3);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(AnalyticsManager::State()->logQueue.size(), 1u) << "the event waits, never sent";
  // User properties go out regardless.
  AnalyticsManager::SetUserProperty(AnalyticsManager::PROPERTY_MAX_LEVEL, 4);
  EXPECT_EQ(Property("ml"), "4");
}

TEST_F(AnalyticsManagerTest, AFailedFetchLeavesDefaultsAndNoCompletion) {
  engine::LogCapture log;
  AnalyticsManager& manager = AddManager();  // no remote_config.json: the fetch fails
  // Completion never comes here, so a fixed time is run; RunUntil would fail the test.
  RunSeconds(3.0);
  EXPECT_TRUE(AnalyticsManager::SdkInitialized());
  EXPECT_FALSE(manager.RemoteConfigFetchCompleted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote_config.json does not exist"));
  EXPECT_EQ(AnalyticsManager::GetRemoteValue(RemoteKeys::FREE_TICKET_NUMBER), 2);
}

TEST_F(AnalyticsManagerTest, AmountsAreWrittenWithAtMostFiveDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounding comes first, then trailing zeros and a bare point go: 0.1234567 becomes 0.12346 and
  // 3.0 becomes 3. A value that rounds to nothing is a plain 0 without a minus sign, and 1e20 is
  // spelled out without an exponent.
  const Case cases[] = {{0.1234567, "0.12346"}, {3.0, "3"},          {0.5, "0.5"},      {0.000004, "0"},
                        {-0.0000001, "0"},      {1234567.891, "1234567.891"}, {0.00001, "0.00001"},
                        {1e20, "100000000000000000000"}};
  for (const Case& c : cases) EXPECT_EQ(AnalyticsManager::FormatAmount(c.value), c.text) << c.value;

  AnalyticsManager::SetRevenue("vlr", 0.1234567);
  EXPECT_EQ(Property("vlr"), "0.12346");
  engine::LogCapture log;
  // A value that is not a number leaves the property unset and logs an error naming it.
  AnalyticsManager::SetRevenue("vli", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Property("vli"), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "vli"));
}

TEST_F(AnalyticsManagerTest, MarketingInfoSetsOnlyThePresentFields) {
  // No attribution at all must not even create the properties file.
  AnalyticsManager::SetMarketingInfo(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "analytics" / "user_properties.json"));

  sdk::Attribution paid;
  paid.network = "Video";
  paid.campaign = "spring";
  paid.creative = "cubes_15s";
  paid.costCurrency = "EUR";
  AnalyticsManager::SetMarketingInfo(paid);
  EXPECT_EQ(Property("nw"), "Video");
  EXPECT_EQ(Property("cp"), "spring");
  EXPECT_EQ(Property("cr"), "cubes_15s");
  EXPECT_EQ(Property("cc"), "EUR");
  EXPECT_EQ(Property("ca"), std::nullopt) << "no cost amount, no \"ca\"";

  // The amount takes the five decimal form too: 0.4000001 rounds to 0.40000 and is written as 0.4.
  paid.costAmount = 0.4000001;
  AnalyticsManager::SetMarketingInfo(paid);
  EXPECT_EQ(Property("ca"), "0.4");
}

TEST_F(AnalyticsManagerTest, TheStartReportsTheOrganicInstallOnce) {
  AddManager();
  RunSeconds(2.0);
  EXPECT_EQ(Property("nw"), "Organic");
  EXPECT_EQ(Property("cp"), std::nullopt);

  // A marker put over the reported value: if the second launch reported again, "Organic" would
  // replace it. It also shows that user properties outlast a restart.
  sdk::AnalyticsSdk::Of(Engine()).SetUserProperty("nw", "cleared");
  Restart();
  AddManager();
  RunSeconds(2.0);
  EXPECT_EQ(Property("nw"), "cleared") << "a later launch reports no attribution";
}

TEST_F(AnalyticsManagerTest, ExceptionsGoToCrashReportsOnePerFrameOnceReady) {
  // Exceptions, like events, may be logged before any manager exists and wait for the SDK.
  AnalyticsManager::LogException(std::runtime_error("save failed"));
  AnalyticsManager::LogException(std::invalid_argument("bad sheet"));
  AddManager();
  RunUntil([] { return AnalyticsManager::SdkInitialized(); });
  const auto file = DataFolder() / "analytics" / "crashes.jsonl";
  EXPECT_TRUE(ReadLines(file).empty());
  RunFrames(1);
  ASSERT_EQ(ReadLines(file).size(), 1u);
  RunFrames(1);
  const auto crashes = ReadLines(file);
  ASSERT_EQ(crashes.size(), 2u);
  EXPECT_EQ(crashes[0]["type"], "std::runtime_error");
  EXPECT_EQ(crashes[0]["message"], "save failed");
  // The concrete class is recorded, not its base std::logic_error.
  EXPECT_EQ(crashes[1]["type"], "std::invalid_argument");
}

// Two separate guards are tried: one against a second living instance, and one that remembers for
// the whole run that a manager has started, even after that manager is gone.
TEST_F(AnalyticsManagerTest, OnlyOneManagerEverStartsInARun) {
  engine::LogCapture log;
  AnalyticsManager& first = AddManager();
  RunFrames(1);
  AddManager();  // a duplicate while the first lives destroys itself
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2 instances of AnalyticsManager destroy 1"));
  EXPECT_EQ(AnalyticsManager::I(), &first);

  // The frame after this call lets the destruction finish, so the next manager is alone and meets
  // the second guard rather than the first.
  Scene().Destroy(first.Object());
  RunFrames(1);
  AddManager();  // the only one now, but a manager already started in this run
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "a manager already started in this run"));
}

}  // namespace
