// The engine's small services: settings store, build settings, random source,
// device identity, atomic files and HTTP GET.
#include "engine/core/atomic_file.hpp"
#include "engine/core/build_settings.hpp"
#include "engine/core/http_client.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings_store.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/late_server.hpp"
#include "tests/support/wait_for.hpp"

#include <httplib.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <memory>
#include <limits>
#include <thread>

namespace {

using SettingsStoreTest = test::EngineFixture;

TEST_F(SettingsStoreTest, ValuesSurviveARestartWithTheirTypes) {
  auto& s = Engine().GetSettings();
  s.WriteInt("MusicEnable", 0);
  s.WriteFloat("vlr", 2.0f);  // a whole float must come back as a float
  s.WriteText("name", "Ana");
  Restart();
  // Fetched again because the reference taken before Restart() belongs to the engine that has
  // ended.
  auto& again = Engine().GetSettings();
  // The fallback of 1 differs from the stored 0, so a lost value would show.
  EXPECT_EQ(again.ReadInt("MusicEnable", 1), 0);
  EXPECT_FLOAT_EQ(again.ReadFloat("vlr", -1.0f), 2.0f);
  EXPECT_EQ(again.ReadInt("vlr", -1), -1) << "a float is not read as an int";
  EXPECT_EQ(again.ReadText("name"), "Ana");
  EXPECT_TRUE(again.Has("name"));
  EXPECT_FALSE(again.Has("missing"));
  again.Erase("name");
  EXPECT_FALSE(again.Has("name"));
}

// A match defers the store's writes; none of them may be lost.
TEST_F(SettingsStoreTest, DeferredChangesAreWrittenAtTheEndInTheBackgroundAndWhenTheGameEnds) {
  auto& s = Engine().GetSettings();
  // Opens a second store on the same file, so it reports what has reached the disk and not what
  // `s` holds in memory; -1 means that the key is not there.
  const auto onDisk = [&s] { return engine::SettingsStore(s.File()).ReadInt("a", -1); };
  s.WriteInt("a", 1);
  EXPECT_EQ(onDisk(), 1) << "written through while nothing is deferred";

  Engine().DeferSaves(true);
  s.WriteInt("a", 2);
  EXPECT_EQ(s.ReadInt("a"), 2);
  EXPECT_EQ(onDisk(), 1) << "kept in memory while deferred";
  EXPECT_TRUE(s.HasUnsaved());
  Engine().EnterBackground();
  EXPECT_EQ(onDisk(), 2) << "going to the background writes";
  Engine().EnterForeground();
  s.WriteInt("a", 3);
  // The erase must outdo both the pending 3 and the 2 already on disk: once the deferral ends,
  // neither may come back.
  s.Erase("a");
  EXPECT_EQ(onDisk(), 2) << "still deferred after coming back";
  Engine().DeferSaves(false);
  EXPECT_EQ(onDisk(), -1) << "the end of the deferral writes the erase";
  EXPECT_FALSE(s.HasUnsaved());

  Engine().DeferSaves(true);
  s.WriteFloat("vlb", 0.25f);
  // The deferral is still on, so the value can reach the next engine only if the ending one writes
  // its pending changes.
  Restart();  // the game ends in a match
  EXPECT_FLOAT_EQ(Engine().GetSettings().ReadFloat("vlb"), 0.25f);
  EXPECT_FALSE(Engine().SavesDeferred()) << "a new engine starts writing through";
}

// Room readied for keys is not a key: nothing is stored or written until a write, and
// writes beyond the room readied (or with longer names) still land whole.
TEST_F(SettingsStoreTest, ReservedKeysStoreNothingUntilWrittenAndThenKeepTheirValues) {
  auto& s = Engine().GetSettings();
  // The writes below go past both numbers: three keys against 2, and a name of 27 characters
  // against 4.
  s.ReserveKeys(2, 4);
  EXPECT_FALSE(s.Has("vlb"));
  EXPECT_FALSE(s.HasUnsaved());
  EXPECT_FALSE(std::filesystem::exists(s.File())) << "readying room writes no file";
  s.WriteFloat("vlb", 0.5f);
  s.WriteText("a_name_longer_than_the_room", "x");
  s.WriteInt("third", 3);
  Restart();
  auto& again = Engine().GetSettings();
  EXPECT_FLOAT_EQ(again.ReadFloat("vlb", -1.0f), 0.5f);
  EXPECT_EQ(again.ReadText("a_name_longer_than_the_room"), "x");
  EXPECT_EQ(again.ReadInt("third", -1), 3);
}

TEST_F(SettingsStoreTest, ADamagedFileIsLoggedKeptAsideAndReadAsEmpty) {
  const auto file = DataFolder() / "settings.json";
  // Four kinds of damage: JSON cut short, valid JSON whose top level is not an object, an entry
  // with a value of the wrong type, and bytes that are not JSON at all.
  for (const std::string& damage : {std::string("{\"a\": {\"int\": 1"), std::string("[1,2]"),
                                    std::string("{\"a\": {\"int\": \"x\"}}"), std::string("\x01\x02garbage")}) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it. Truncating drops what the previous round wrote.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
    engine::LogCapture log;
    engine::SettingsStore store(file);
    EXPECT_FALSE(store.Has("a")) << damage;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json is damaged")) << damage;
    // The copy set aside must match byte for byte, and each round has to replace the copy left by
    // the one before.
    EXPECT_EQ(engine::AtomicFile::Read(file.string() + ".damaged"), damage);
    store.WriteInt("b", 2);  // writing again makes a sound file
    EXPECT_EQ(engine::SettingsStore(file).ReadInt("b"), 2);
  }
}

TEST_F(SettingsStoreTest, OneBadEntryCostsOnlyItselfAndNonFiniteFloatsAreRefused) {
  const auto file = DataFolder() / "settings.json";
  // Only "bad" is unreadable: null is valid JSON but not a float. The file parses as a whole, so
  // the other two entries must still load, yet a copy is set aside here too.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << R"({"vlr": {"float": 1.5}, "bad": {"float": null}, "MusicEnable": {"int": 0}})";
  engine::LogCapture log;
  engine::SettingsStore store(file);
  EXPECT_FLOAT_EQ(store.ReadFloat("vlr"), 1.5f);
  EXPECT_EQ(store.ReadInt("MusicEnable", 1), 0);
  EXPECT_FALSE(store.Has("bad"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"bad\""));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));

  // JSON has no number for NaN or infinity, so such a value must be turned away before it reaches
  // the file.
  store.WriteFloat("vlr", std::numeric_limits<float>::quiet_NaN());
  store.WriteFloat("vli", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(store.ReadFloat("vlr"), 1.5f) << "a NaN keeps the old value";
  // There was no older value to keep, so a refused write leaves the key absent and does not store
  // a substitute.
  EXPECT_FALSE(store.Has("vli"));
  EXPECT_FLOAT_EQ(engine::SettingsStore(file).ReadFloat("vlr"), 1.5f) << "and the file stays readable";
}

TEST(BuildSettingsTest, DottedKeysAndClearErrors) {
  // A dotted key walks down nested objects: "web.timeUrl" is the member timeUrl of web. The second
  // argument is the name that error texts start with, as the comparison with e.what() shows.
  auto settings = engine::BuildSettings::FromJson(
      nlohmann::json::parse(R"({"web": {"timeUrl": "https://a.example/"}, "save": {"k": [1, 2], "f": 3}})"),
      "build_settings.json");
  EXPECT_EQ(settings.String("web.timeUrl"), "https://a.example/");
  EXPECT_EQ(settings.IntList("save.k"), (std::vector<int>{1, 2}));
  EXPECT_EQ(settings.Int("save.f"), 3);
  try {
    // The value is the number 3, so reading it as text must throw; FAIL() is reached only if it
    // does not, and ends the test.
    settings.String("save.f");
    FAIL();
  } catch (const engine::BuildSettingsError& e) {
    EXPECT_STREQ(e.what(), "build_settings.json: \"save.f\" must be a text");
  }
  // A missing key and a file that cannot be loaded raise the same exception type, so a caller
  // needs one handler.
  EXPECT_THROW(settings.Int("web.missing"), engine::BuildSettingsError);
  EXPECT_THROW(engine::BuildSettings::Load("/no/such/file.json"), engine::BuildSettingsError);
}

TEST(RandomTest, RangesFollowTheirInclusionRules) {
  engine::Random random(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    // For ints the upper bound is left out: Range(3, 6) gives 3, 4 or 5, so 5 is the largest value
    // to look for.
    const int v = random.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 5;
    const float f = random.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    // For floats the upper bound is allowed, unlike the int form and NextDouble(), which stays
    // below 1.
    ASSERT_LE(f, 1.0f);
    ASSERT_LT(random.NextDouble(), 1.0);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // With the upper bound left out, (5, 5) holds no value, and (5, 2) runs backwards; both give
  // back the first argument.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  engine::Random a(99), b(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "the same seed replays";
}

TEST(RandomTest, BetweenReachesBothEnds) {
  engine::Random random(11);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    // Unlike the int Range(), both ends belong to the result: Between(3, 5) can give 3, 4 or 5.
    const int v = random.Between(3, 5);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    sawMin |= v == 3;
    sawMax |= v == 5;
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(random.Between(5, 5), 5);
  EXPECT_EQ(random.Between(5, 2), 5);
  // The widest range spans 2^32 values: no overflow, and both signs come up.
  bool sawNegative = false, sawPositive = false;
  // With even odds, 64 draws of a single sign have a chance of about 1 in 2^63, so a miss points
  // to the range arithmetic and not to luck.
  for (int i = 0; i < 64; ++i) {
    const int v = random.Between(INT_MIN, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
  bool sawTop = false;
  // Two values at the very top of int: the upper end must come up without the arithmetic stepping
  // past INT_MAX.
  for (int i = 0; i < 200; ++i) sawTop |= random.Between(INT_MAX - 1, INT_MAX) == INT_MAX;
  EXPECT_TRUE(sawTop);
}

TEST(DeviceTest, IdentifierIsStableAndNotTheRawMachineId) {
  test::TempFolder folder;
  const auto idFile = folder.Path() / "machine-id";
  std::ofstream(idFile) << "0123456789abcdef0123456789abcdef\n";
  engine::Device::Definition def;
  def.machineIdFile = idFile;
  // Two devices built from one definition must agree, so the identifier may depend on the file's
  // content but not on the instance.
  const engine::Device a(def), b(def);
  EXPECT_EQ(a.DeviceId(), b.DeviceId());
  EXPECT_EQ(a.DeviceId().size(), 32u);
  // The file holds this 16-character run twice, so finding it once would mean that half of the raw
  // id shows through. The length check cannot tell, as the raw id has 32 characters too.
  EXPECT_EQ(a.DeviceId().find("0123456789abcdef"), std::string::npos);
  def.machineIdFile = folder.Path() / "none";
  // A machine id file that does not exist gives a fixed text in place of an exception.
  EXPECT_EQ(engine::Device(def).DeviceId(), "n/a");
  def.memoryMbOverride = 1024;
  EXPECT_EQ(engine::Device(def).SystemMemoryMb(), 1024);
  // Without the override the size depends on the machine running the test, so only its being
  // positive can be checked.
  EXPECT_GT(engine::Device().SystemMemoryMb(), 0);
}

TEST(AtomicFileTest, ReplacesWholeAndLeavesNoTemporary) {
  test::TempFolder folder;
  const auto file = folder.Path() / "f";
  ASSERT_TRUE(engine::AtomicFile::Write(file, "old"));
  // The second write goes over an existing file, which must end up with the new bytes alone.
  ASSERT_TRUE(engine::AtomicFile::Write(file, "new bytes"));
  EXPECT_EQ(engine::AtomicFile::Read(file), "new bytes");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  engine::LogCapture log;
  // The parent folders do not exist and are not made: the write reports false and logs an error.
  EXPECT_FALSE(engine::AtomicFile::Write(folder.Path() / "no" / "such" / "dir", "x"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write"));
}

// A local server on 127.0.0.1; never the internet.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/date", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Wed, 23 Dec 2026 10:00:00 GMT");
      res.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Binding picks a free port and returns it. It is done before the thread starts, so `port` is
    // set by the time a test calls Url().
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // The thread may not have reached its listening loop yet; waiting here keeps a test from
    // sending its request, or TearDown() from stopping the server, too early.
    ASSERT_TRUE(test::WaitFor([this] { return server.is_running(); })) << "the local server did not start";
  }
  void TearDown() override {
    // stop() makes listen_after_bind() return. Joining first would wait forever, and leaving the
    // thread unjoined would end the process when it is destroyed.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

TEST_F(HttpTest, GetReadsBodyAndHeaders) {
  const auto r = engine::HttpClient::Get(Url("/date"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "hello");
  EXPECT_EQ(r.Header("date"), "Wed, 23 Dec 2026 10:00:00 GMT");
  // Header names are looked up without regard to case: the server sends "Date", and both spellings
  // find it.
  EXPECT_EQ(r.Header("DATE"), r.Header("date"));
}

TEST_F(HttpTest, FailuresSayWhatWentWrong) {
  const auto notFound = engine::HttpClient::Get(Url("/missing"));
  EXPECT_FALSE(notFound.ok);
  EXPECT_EQ(notFound.status, 404);
  EXPECT_NE(notFound.error.find("HTTP 404"), std::string::npos);
  engine::HttpOptions quick;
  quick.connectTimeout = std::chrono::milliseconds(500);
  // Nothing is expected to listen on port 1, so there is no HTTP status to report; the failure has
  // to show in `ok` and `error`. The short timeout keeps the test quick if the connection hangs
  // instead of being refused.
  const auto refused = engine::HttpClient::Get("http://127.0.0.1:1/", quick);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_NE(engine::HttpClient::Get("ftp://x/").error.find("not an http"), std::string::npos);
}

TEST_F(HttpTest, RequestRunsOffTheMainThread) {
  engine::HttpRequest request(Url("/date"));
  // ASSERT ends the test on a timeout, so Response() is read only after the request is done.
  ASSERT_TRUE(test::WaitFor([&request] { return request.IsDone(); })) << "no answer within 10 s";
  EXPECT_EQ(request.Response().body, "hello");
}

TEST(HttpRequestTest, DroppingARequestReturnsAtOnceAndTheLateAnswerIsDropped) {
  test::LateServer server;
  // Taken before the request is made, so the end of its worker shows as a return to this number.
  const int workersBefore = engine::HttpRequest::WorkersRunning();
  auto request = std::make_unique<engine::HttpRequest>(server.Url("/late"));
  // The request must have reached the server before its owner goes; otherwise reset() could return
  // at once merely because nothing was under way.
  ASSERT_TRUE(server.WaitUntilAsked());
  EXPECT_FALSE(request->IsDone());
  request.reset();  // the owner goes while the server still holds the answer
  EXPECT_EQ(server.Answered(), 0) << "destroying the request waited for the network";

  // The worker still gets its answer, into state of its own, and then ends.
  server.Release();
  // A deadline turns a worker that never ends into a failed check instead of a test that hangs.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine::HttpRequest::WorkersRunning() > workersBefore && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(engine::HttpRequest::WorkersRunning(), workersBefore);
  EXPECT_EQ(server.Answered(), 1);
}

}  // namespace
