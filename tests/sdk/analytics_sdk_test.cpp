/*
 * Checks what the analytics and crash reporting packages leave on disk: events and crashes as JSON
 * lines, user properties as one JSON object. Tests call the package, then read the files back or
 * restart the engine to see what survives. Dependency checks answer through a callback some frames
 * later, so those tests run frames before looking at the result. Bad names and settings are judged
 * by the logged error together with what was, or was not, stored.
 */
#include "sdk/analytics_sdk.hpp"

#include "engine/core/log.hpp"
#include "sdk/crash_reports.hpp"
#include "sdk/sdk_settings.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/json_lines.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// ordered_json keeps keys in the order of the file. Plain nlohmann::json sorts them by name, which
// would hide a wrong parameter order.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  return test::ReadJsonLines<nlohmann::ordered_json>(file);
}

class AnalyticsSdkTest : public test::EngineFixture {
 protected:
  sdk::AnalyticsSdk& Sdk() { return sdk::AnalyticsSdk::Of(Engine()); }

  // Suits only delays of up to 60 frames: the callback writes to a local variable, so it has to
  // run before this function returns. An empty result means that no answer came in time.
  std::optional<sdk::DependencyStatus> Check() {
    std::optional<sdk::DependencyStatus> answer;
    Sdk().CheckDependencies([&](sdk::DependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer) << "the check answers asynchronously";
    RunFrames(60);
    return answer;
  }
};

TEST_F(AnalyticsSdkTest, EventsBecomeJsonLinesWithTypedParametersInOrder) {
  // One parameter of each type, plus "False" as text, which must stay a string and not become a
  // boolean.
  Sdk().LogEvent("level_end", {{"mode", std::string("Hunting")},
                               {"play_time", 12.0},
                               {"kill", std::int64_t{3}},
                               {"big_cube", std::string("False")}});
  Sdk().LogEvent("open_by_notification", {});
  // "n" comes first as 1 and again as 2.5 after "s"; the line keeps a single "n", in first place,
  // with 2.5.
  Sdk().LogEvent("twice", {{"n", std::int64_t{1}}, {"s", std::string("a\"b")}, {"n", 2.5}});

  const auto lines = ReadLines(DataFolder() / "analytics" / "events.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2]["parameters"].dump(), R"({"n":2.5,"s":"a\"b"})")
      << "a parameter named twice keeps its first place and its last value";
  EXPECT_EQ(lines[0]["event"], "level_end");
  const auto& p = lines[0]["parameters"];
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p.begin().key(), "mode") << "parameters keep their order";
  EXPECT_TRUE(p["mode"].is_string());
  // 12.0 must not be written as 12, or a reader would take the parameter for an integer.
  EXPECT_TRUE(p["play_time"].is_number_float()) << "a whole real stays a real";
  EXPECT_DOUBLE_EQ(p["play_time"].get<double>(), 12.0);
  EXPECT_TRUE(p["kill"].is_number_integer());
  EXPECT_EQ(p["kill"], 3);
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["event"], "open_by_notification");
  EXPECT_TRUE(lines[1]["parameters"].empty());
}

TEST_F(AnalyticsSdkTest, NamesThePackageRefusesAreDroppedWithAnError) {
  engine::LogCapture log;
  // Refused here: a leading digit, a space, a name of 41 characters, a dash in a parameter name
  // and an empty property name.
  Sdk().LogEvent("9lives", {});
  Sdk().LogEvent("level start", {});
  Sdk().LogEvent(std::string(41, 'a'), {});
  Sdk().LogEvent("ok_event", {{"bad-name", std::int64_t{1}}});
  Sdk().SetUserProperty("", "1");
  // The file does not even exist, so one bad parameter name drops its whole event, although
  // "ok_event" itself is a valid name.
  EXPECT_FALSE(std::filesystem::exists(Sdk().EventsFile()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"level start\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"bad-name\""));
  EXPECT_EQ(Sdk().UserProperty(""), std::nullopt);
}

TEST_F(AnalyticsSdkTest, UserPropertiesKeepTheLatestValueAcrossARestart) {
  Sdk().SetUserProperty("ml", "1");
  Sdk().SetUserProperty("ml", "2");
  Sdk().SetUserProperty("nw", "Organic");
  Restart();
  EXPECT_EQ(Sdk().UserProperty("ml"), "2");
  EXPECT_EQ(Sdk().UserProperty("nw"), "Organic");
  std::ifstream in(DataFolder() / "analytics" / "user_properties.json");
  const auto stored = nlohmann::json::parse(in);
  // Compares the whole object, so the replaced value "1" must leave no trace.
  EXPECT_EQ(stored, (nlohmann::json{{"ml", "2"}, {"nw", "Organic"}}));
}

TEST_F(AnalyticsSdkTest, ReservedUserPropertiesAreNotSetOrSavedUntilSet) {
  Sdk().SetUserProperty("ml", "1");
  // The calls below go beyond both numbers, with three new properties against 2 and a value of 28
  // characters against 8, and still nothing may be lost or cut.
  Sdk().ReserveUserProperties(2, 8);
  Sdk().SetUserProperty("vlb", "0.00012");
  Sdk().SetUserProperty("vlr", "a value longer than the room");
  Sdk().SetUserProperty("vli", "0.5");
  Restart();
  std::ifstream in(DataFolder() / "analytics" / "user_properties.json");
  EXPECT_EQ(nlohmann::json::parse(in),
            (nlohmann::json{{"ml", "1"}, {"vlb", "0.00012"}, {"vli", "0.5"}, {"vlr", "a value longer than the room"}}))
      << "the readied room adds no property of its own";
}

TEST_F(AnalyticsSdkTest, UserPropertiesSetWhileSavesAreDeferredAreWrittenLaterNeverLost) {
  // Opens the file anew on each call and gives null when there is none, so "not written yet" can
  // be told from an empty object.
  const auto onDisk = [this]() -> nlohmann::json {
    std::ifstream in(DataFolder() / "analytics" / "user_properties.json");
    return in ? nlohmann::json::parse(in) : nlohmann::json();
  };
  // Three things write pending values: entering the background, even while saving stays deferred,
  // ending the deferral, and the restart. Each step sets a new value first, so the file shows
  // which of them wrote it.
  Engine().DeferSaves(true);
  Sdk().SetUserProperty("vlb", "0.1");
  EXPECT_EQ(Sdk().UserProperty("vlb"), "0.1");
  EXPECT_TRUE(onDisk().is_null()) << "no file written while deferred";
  Engine().EnterBackground();
  EXPECT_EQ(onDisk(), (nlohmann::json{{"vlb", "0.1"}}));
  Sdk().SetUserProperty("vlb", "0.2");
  Engine().DeferSaves(false);
  EXPECT_EQ(onDisk(), (nlohmann::json{{"vlb", "0.2"}}));
  Engine().DeferSaves(true);
  Sdk().SetUserProperty("vlr", "0.3");
  Restart();
  EXPECT_EQ(onDisk(), (nlohmann::json{{"vlb", "0.2"}, {"vlr", "0.3"}})) << "the end of the game writes too";
}

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersAfterItsDelayAndCanBeMadeToFail) {
  EXPECT_EQ(Check(), sdk::DependencyStatus::Available);
  Sdk().SetDependencyStatus(sdk::DependencyStatus::Outdated);
  EXPECT_EQ(Check(), sdk::DependencyStatus::Outdated);

  Sdk().SetDependencyCheckSeconds(2.0);
  std::optional<sdk::DependencyStatus> late;
  Sdk().CheckDependencies([&](sdk::DependencyStatus s) { late = s; });
  // Two seconds are 120 frames at 60 per second: nothing after 119, the answer on the next one.
  RunFrames(119);
  EXPECT_FALSE(late);
  RunFrames(1);
  EXPECT_EQ(late, sdk::DependencyStatus::Outdated);
}

TEST_F(AnalyticsSdkTest, DependencyStatusFromTheSettingsFile) {
  struct Case {
    const char* setting;
    sdk::DependencyStatus expected;
    bool badSetting;
  };
  // An unknown name falls back to Available. The last column says whether the error about "Gone"
  // is expected, so the good rows also prove its absence.
  const Case cases[] = {{"Missing", sdk::DependencyStatus::Missing, false},
                        {"Disabled", sdk::DependencyStatus::Disabled, false},
                        {"Available", sdk::DependencyStatus::Available, false},
                        {"Gone", sdk::DependencyStatus::Available, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    std::ofstream(DataFolder() / sdk::SdkSettings::FILE_NAME)
        << nlohmann::json{{"analytics", {{"dependencyStatus", c.setting}}}}.dump();
    // The setting is read when the package is first used after a restart. The capture below
    // therefore starts before Check(), or the error would be missed.
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(Check(), c.expected);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "\"analytics.dependencyStatus\": unknown status \"Gone\""),
              c.badSetting);
  }
}

TEST_F(AnalyticsSdkTest, CrashReportsAreJsonLines) {
  sdk::CrashReports& crashes = sdk::CrashReports::Of(Engine());
  crashes.RecordException("std::runtime_error", "save failed");
  // By default nlohmann's dump() throws on text that is not UTF-8, so the writer has to deal with
  // the byte itself. The space after \xff matters too: a hexadecimal digit there would become part
  // of the escape.
  crashes.RecordException("std::logic_error", "bad \xff byte");  // not UTF-8: still one readable line
  const auto lines = ReadLines(DataFolder() / "analytics" / "crashes.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "std::runtime_error");
  EXPECT_EQ(lines[0]["message"], "save failed");
  EXPECT_EQ(lines[1]["type"], "std::logic_error");
}

}  // namespace
