/*
 * Checks the remote configuration against a file in the data folder that plays the server. A fetch
 * reads that file and holds the result back, and an activation then makes it visible to
 * GetValue(). A key without an active remote value falls back to its default and then to a static
 * zero value. Both operations answer through callbacks while frames run, so the fixture pumps
 * frames until the answer arrives. Restarts show which values are kept on disk.
 */
#include "sdk/remote_config.hpp"

#include "engine/core/log.hpp"
#include "sdk/sdk_settings.hpp"
#include "tests/support/engine_fixture.hpp"

#include <fstream>
#include <optional>
#include <string>

namespace {

// Fixture that turns the two asynchronous calls into waiting ones. Tests write the server file
// first, then call Fetch() and Activate() in that order.
class RemoteConfigTest : public test::EngineFixture {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is complete on
  // disk before a fetch can read it.
  void WriteServer(const std::string& text) { std::ofstream(DataFolder() / sdk::RemoteConfig::SERVER_FILE) << text; }

  /// Fetches and waits for the answer.
  sdk::FetchResult Fetch(double cacheExpiration = 0.0) {
    // Stays empty until the callback runs, which lets the loop below tell "no answer yet" from an
    // answer that reports failure.
    std::optional<sdk::FetchResult> result;
    sdk::RemoteConfig::Of(Engine()).FetchAsync(cacheExpiration, [&](const sdk::FetchResult& r) { result = r; });
    EXPECT_FALSE(result) << "a fetch answers asynchronously";
    // Stops at the first answer or after 120 frames, so a fetch that never answers fails the test
    // instead of hanging it.
    for (int i = 0; i < 120 && !result; ++i) RunFrames(1);
    EXPECT_TRUE(result) << "the fetch never answered";
    // If no answer came, a default result is returned, so reading it does not touch an empty
    // optional.
    return result.value_or(sdk::FetchResult{});
  }

  void Activate() {
    bool done = false;
    // The callback's flag tells whether values changed. It is ignored here because this helper
    // waits only for the answer.
    sdk::RemoteConfig::Of(Engine()).ActivateAsync([&](bool) { done = true; });
    for (int i = 0; i < 120 && !done; ++i) RunFrames(1);
    EXPECT_TRUE(done) << "activation never answered";
  }

  sdk::RemoteConfig& Config() { return sdk::RemoteConfig::Of(Engine()); }
};

// One server file and the outcome it must give. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores. The fragment is checked only for failing cases.
struct FetchCase {
  const char* name;
  std::optional<std::string> serverText;  // nothing: no file
  bool succeeds;
  const char* errorFragment;
};

class RemoteConfigFetchTest : public RemoteConfigTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigFetchTest, FetchOutcome) {
  const FetchCase& c = GetParam();
  // Without text no file is written, which is how the "missing" case comes about.
  if (c.serverText) WriteServer(*c.serverText);
  engine::LogCapture log;
  const sdk::FetchResult result = Fetch();
  // A fetch that fails still counts as completed; only the succeeded flag tells the two outcomes
  // apart.
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(result.succeeded, c.succeeds);
  EXPECT_EQ(Config().Info().lastFetchStatus,
            c.succeeds ? sdk::LastFetchStatus::Success : sdk::LastFetchStatus::Failure);
  // A failure must state its reason and the full path of the file in the result, and the reason
  // must also reach the error log.
  if (!c.succeeds) {
    EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
    EXPECT_NE(result.error.find((DataFolder() / "remote_config.json").string()), std::string::npos) << result.error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.errorFragment));
  }
}

// An empty object is a valid answer with no values. An array is well-formed JSON but has no names,
// so it is reported as damaged just like the text that is cut off.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigFetchTest,
    ::testing::Values(FetchCase{"valid", std::string(R"({"inter_delay": 25.5, "name": "x"})"), true, ""},
                      FetchCase{"empty_object", std::string("{}"), true, ""},
                      FetchCase{"missing", std::nullopt, false, "does not exist"},
                      FetchCase{"not_json", std::string("{\"inter_delay\": 2"), false, "is damaged"},
                      FetchCase{"not_an_object", std::string("[1, 2]"), false, "is damaged"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Follows "shared" from its default of 1, through a fetch that changes nothing yet, to the remote
// 5 after activation.
TEST_F(RemoteConfigTest, ValuesKeepTheirSourceAndBecomeRemoteOnlyWhenActivated) {
  Config().SetDefaults({{"shared", "1"}, {"only_default", "7"}});
  WriteServer(R"({"shared": 5, "only_remote": "on", "ratio": 0.25})");
  EXPECT_EQ(Config().GetValue("shared").Source(), sdk::ValueSource::Default);

  ASSERT_TRUE(Fetch().succeeded);
  EXPECT_EQ(Config().GetValue("shared").AsLong(), 1) << "fetched values wait for activation";
  Activate();

  EXPECT_EQ(Config().GetValue("shared").Source(), sdk::ValueSource::Remote);
  EXPECT_EQ(Config().GetValue("shared").AsLong(), 5);
  // Activation does not wipe the defaults: a key the server does not send keeps its default value
  // and source.
  EXPECT_EQ(Config().GetValue("only_default").Source(), sdk::ValueSource::Default);
  EXPECT_EQ(Config().GetValue("only_default").AsLong(), 7);
  EXPECT_TRUE(Config().GetValue("only_remote").AsBool());
  EXPECT_DOUBLE_EQ(Config().GetValue("ratio").AsDouble(), 0.25);
  // An unknown key reads as zero, false or empty text without throwing, although an empty remote
  // text throws for the typed readings in the test below.
  const sdk::RemoteValue none = Config().GetValue("unknown");
  EXPECT_EQ(none.Source(), sdk::ValueSource::Static);
  EXPECT_EQ(none.AsLong(), 0);
  EXPECT_EQ(none.AsDouble(), 0.0);
  EXPECT_FALSE(none.AsBool());
  EXPECT_EQ(none.AsString(), "");
}

TEST(RemoteValueTest, TypedReadings) {
  // An empty optional means that this reading must throw.
  struct Case {
    const char* text;
    std::optional<std::int64_t> asLong;
    std::optional<double> asDouble;
    std::optional<bool> asBool;
  };
  // A reading takes the whole text or none of it, so "12abc" throws instead of giving 12. "1" and
  // "0" serve as both numbers and flags, but "42" is no flag. Twenty nines exceed the 64-bit limit
  // of about 9.22e18, so AsLong() throws while AsDouble() gives 1e20. "nan" is refused although
  // common number parsers accept it.
  const Case cases[] = {
      {"42", 42, 42.0, std::nullopt},       {"-3", -3, -3.0, std::nullopt},
      {"+5", 5, 5.0, std::nullopt},         {"2.5", std::nullopt, 2.5, std::nullopt},
      {"1", 1, 1.0, true},                  {"0", 0, 0.0, false},
      {"TRUE", std::nullopt, std::nullopt, true}, {"off", std::nullopt, std::nullopt, false},
      {"", std::nullopt, std::nullopt, std::nullopt}, {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt, std::nullopt}, {"99999999999999999999", std::nullopt, 1e20, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const sdk::RemoteValue value("key", c.text, sdk::ValueSource::Remote);
    EXPECT_EQ(value.AsString(), c.text);
    if (c.asLong)
      EXPECT_EQ(value.AsLong(), *c.asLong);
    else
      EXPECT_THROW(value.AsLong(), sdk::RemoteValueError);
    if (c.asDouble)
      EXPECT_DOUBLE_EQ(value.AsDouble(), *c.asDouble);
    else
      EXPECT_THROW(value.AsDouble(), sdk::RemoteValueError);
    if (c.asBool)
      EXPECT_EQ(value.AsBool(), *c.asBool);
    else
      EXPECT_THROW(value.AsBool(), sdk::RemoteValueError);
  }
  std::string message;
  // The inner handler keeps the message and throws again, so that EXPECT_THROW still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          sdk::RemoteValue("inter_delay", "soon", sdk::ValueSource::Remote).AsDouble();
        } catch (const sdk::RemoteValueError& e) {
          message = e.what();
          throw;
        }
      },
      sdk::RemoteValueError);
  EXPECT_NE(message.find("\"inter_delay\" = \"soon\""), std::string::npos) << message;
}

TEST_F(RemoteConfigTest, ActiveValuesOutliveARestartAndAFailedFetch) {
  WriteServer(R"({"max_revive_hunting": 4})");
  ASSERT_TRUE(Fetch().succeeded);
  Activate();
  const auto fetchTime = Config().Info().fetchTime;
  EXPECT_NE(fetchTime, decltype(fetchTime){});

  Restart();
  // With the server file gone, the value below can come only from what was kept on disk.
  std::filesystem::remove(DataFolder() / sdk::RemoteConfig::SERVER_FILE);
  EXPECT_EQ(Config().GetValue("max_revive_hunting").Source(), sdk::ValueSource::Remote);
  EXPECT_FALSE(Fetch().succeeded);
  EXPECT_EQ(Config().GetValue("max_revive_hunting").AsLong(), 4);
  // The fetch time is that of the last success; the failed attempt must not move or clear it.
  EXPECT_EQ(Config().Info().fetchTime, fetchTime);

  // Starts as true so that the false checked below can come only from the callback.
  bool changed = true;
  Config().ActivateAsync([&](bool c) { changed = c; });
  RunFrames(30);
  EXPECT_FALSE(changed) << "a failed fetch leaves nothing to activate";
  EXPECT_EQ(Config().GetValue("max_revive_hunting").AsLong(), 4);

  // A kept file whose fetch time is out of any clock's range is refused, not read.
  std::ofstream(Config().ActiveFile()) << R"({"fetchTimeUnix": 99999999999999999, "values": {"a": "1"}})";
  Restart();
  engine::LogCapture log;
  // The refusal covers the whole kept file: "a" is well formed in it and still is not read, so the
  // key has no source but Static.
  EXPECT_EQ(Config().GetValue("a").Source(), sdk::ValueSource::Static);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a valid \"fetchTimeUnix\""));
}

TEST_F(RemoteConfigTest, ProvokedFailureAndCacheExpiration) {
  WriteServer(R"({"a": 1})");
  ASSERT_TRUE(Fetch().succeeded);
  WriteServer(R"({"a": 2})");
  // The first fetch is far younger than 3600 s, so this one succeeds without reading the new file.
  // Activation therefore yields 1, not 2.
  ASSERT_TRUE(Fetch(3600.0).succeeded);
  Activate();
  EXPECT_EQ(Config().GetValue("a").AsLong(), 1) << "a young fetch is served from the cache";

  Config().SetFailFetch(true);
  // An expiration of 0 accepts no earlier fetch, so this one has to run and meet the provoked
  // failure.
  const sdk::FetchResult failed = Fetch(0.0);
  EXPECT_FALSE(failed.succeeded);
  EXPECT_NE(failed.error.find("remoteConfig.failFetch"), std::string::npos) << failed.error;
  Config().SetFailFetch(false);
  // The same call succeeds once the switch is off, and only now does the 2 written earlier arrive.
  ASSERT_TRUE(Fetch(0.0).succeeded);
  Activate();
  EXPECT_EQ(Config().GetValue("a").AsLong(), 2);
}

TEST_F(RemoteConfigTest, SettingsFileProvokesFailureAndADamagedOneIsNamed) {
  {
    std::ofstream(DataFolder() / sdk::SdkSettings::FILE_NAME) << R"({"remoteConfig": {"failFetch": true}})";
  }
  // The settings file was written after the engine started, so a restart is needed for the switch
  // to be read.
  Restart();
  WriteServer(R"({"a": 1})");
  EXPECT_FALSE(Fetch().succeeded);

  {
    std::ofstream(DataFolder() / sdk::SdkSettings::FILE_NAME) << R"({"remoteConfig": {"failFetch": "yes"}})";
  }
  Restart();
  engine::LogCapture log;
  // A text in place of true or false is reported and the switch stays off, so the fetch goes
  // through.
  EXPECT_TRUE(Fetch().succeeded);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"remoteConfig.failFetch\": expected true or false"));

  {
    std::ofstream(DataFolder() / sdk::SdkSettings::FILE_NAME) << "{broken";
  }
  Restart();
  // Empties the capture so that the message looked for next belongs to the broken file.
  log.Clear();
  EXPECT_TRUE(Fetch().succeeded);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (DataFolder() / "sdk_settings.json").string() + " is damaged"));
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "sdk_settings.json.damaged"));
}

}  // namespace
