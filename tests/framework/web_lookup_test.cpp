/*
 * Exercises the network time and IP location look-ups against small HTTP servers on the local
 * machine. A look-up is a routine started on a host component; its request runs on another thread,
 * and its outcome ends up in static fields of Utils, or in the log when it fails. The tests
 * therefore run frames until the routine ends, then read those fields. As the fields are shared by
 * the whole process, the fixture resets them around tests.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "framework/utils.hpp"
#include "tests/framework/time_zone_guard.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/late_server.hpp"
#include "tests/support/wait_for.hpp"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Quilnar::DateTime;
using Quilnar::Utils;

/// A plain-HTTP server on 127.0.0.1 with the given routes, on its own thread.
class LocalServer {
 public:
  // The port is bound before the thread starts, so Url() is right as soon as the constructor
  // returns. Waiting for the server to run also means that stop() in the destructor has a running
  // server to end.
  explicit LocalServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    EXPECT_TRUE(test::WaitFor([this] { return server.is_running(); })) << "the local server did not start";
  }
  ~LocalServer() {
    // Has to come before join(): it makes listen_after_bind() return, and without it the join
    // would wait forever.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

/// An address where nothing listens: a port the system just handed out and took back.
std::string RefusedUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0, which asks the system to choose a free one at bind; getsockname then
  // reads back which one it was. The socket never listens and is closed before use, so a
  // connection to that port is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

class WebLookupTest : public test::EngineFixture {
 protected:
  WebLookupTest() {
    // An ordinary date, unlike the smallest value that a failed look-up leaves, so a test can see
    // whether the field was touched.
    Utils::internetTimeResult = DateTime(2000, 1, 1);
    Utils::ipAndLocationResult.reset();
  }
  // Clears the location again, so that a stored one does not carry over into tests outside this
  // fixture.
  ~WebLookupTest() override { Utils::ipAndLocationResult.reset(); }

  // Runs frames until the routine ends; the request runs on real threads, so this
  // waits for them, within a generous bound.
  void RunUntilDone(engine::Routine routine) {
    const engine::RoutineHandle handle = host.StartRoutine(std::move(routine));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handle.IsRunning() && std::chrono::steady_clock::now() < deadline) {
      RunFrames(1);
      std::this_thread::yield();
    }
    // A fatal failure here leaves only this helper; the calling test carries on with its own
    // checks.
    ASSERT_FALSE(handle.IsRunning()) << "the look-up did not finish";
  }

  engine::Component& host = Scene().CreateObject("host").Add<engine::Component>();
};

TEST_F(WebLookupTest, HostsComeFromTheBuildSettings) {
  // A starts-with test: rfind limited to position 0 gives 0 on a match and npos otherwise.
  EXPECT_EQ(Engine().GetBuildSettings().String(Utils::TIME_URL_KEY).rfind("https://", 0), 0u);
  EXPECT_EQ(Engine().GetBuildSettings().String(Utils::IP_LOCATION_URL_KEY).rfind("https://", 0), 0u);
}

TEST_F(WebLookupTest, TimeIsTheDateHeaderInLocalTime) {
  // In a POSIX zone text the sign is reversed: -3 means three hours ahead of UTC. The header's
  // 07:08:09 GMT is therefore expected as 10:08:09 below.
  const test::TimeZoneGuard zone("XYZ-3");
  LocalServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Tue, 05 Mar 2024 07:08:09 GMT");
      res.set_content("<html></html>", "text/html");
    });
  });
  // Started only to look at the field while a request is pending, then stopped; the second look-up
  // is the one that runs to its end.
  const engine::RoutineHandle handle = host.StartRoutine(Utils::GetTimeFromInternet(server.Url("/")));
  EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());  // cleared while the look-up runs
  handle.Stop();
  RunUntilDone(Utils::GetTimeFromInternet(server.Url("/")));
  EXPECT_EQ(Utils::internetTimeResult, DateTime(2024, 3, 5, 10, 8, 9));
}

TEST_F(WebLookupTest, TimeFailuresLogAndLeaveTheSmallestValue) {
  LocalServer server([](httplib::Server& s) {
    s.Get("/no-date", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    s.Get("/bad-date", [](const httplib::Request&, httplib::Response& res) {
      // A readable date, but not in the form HTTP uses. The log is expected to quote it.
      res.set_header("Date", "Tuesday, 5 March 2024");
      res.set_content("x", "text/plain");
    });
    s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      // A perfectly good date, so the status 500 has to be the reason for the failure.
      res.set_header("Date", "Tue, 05 Mar 2024 07:08:09 GMT");
    });
  });
  const std::pair<std::string, const char*> cases[] = {
      {server.Url("/no-date"), "no date header"},
      {server.Url("/bad-date"), "Tuesday, 5 March 2024"},
      {server.Url("/error"), "500"},
      {RefusedUrl(), "failed"},
  };
  for (const auto& [url, fragment] : cases) {
    SCOPED_TRACE(url);
    // Set anew for each case, so that finding the smallest value afterwards proves that this
    // look-up cleared it.
    Utils::internetTimeResult = DateTime(2000, 1, 1);
    LogCapture log;
    RunUntilDone(Utils::GetTimeFromInternet(url));
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, fragment));
  }
}

// The adjacent raw literals join into one JSON text without a line break, which the log check
// compares as a whole.
constexpr const char* SUCCESS_BODY =
    R"({"status":"success","countryCode":"VN","regionName":"Hanoi","city":"Hanoi","timezone":"Asia/Ho_Chi_Minh",)"
    R"("offset":25200,"currency":"VND","query":"203.0.113.7"})";

TEST_F(WebLookupTest, LocationSuccessIsStoredWithTheIp) {
  // Declared before the server, whose thread writes them through references: the server is
  // destroyed first and joins that thread while they still exist.
  std::string fields, lang;
  LocalServer server([&](httplib::Server& s) {
    s.Get("/json", [&](const httplib::Request& req, httplib::Response& res) {
      fields = req.get_param_value("fields");
      lang = req.get_param_value("lang");
      res.set_content(SUCCESS_BODY, "application/json");
    });
  });
  LogCapture log;
  // The look-up appends the json path to this base. A base ending in a slash and one without, such
  // as /fail in the next test, both have to lead to a single slash.
  RunUntilDone(Utils::GetIpAndLocation(server.Url("/")));
  EXPECT_EQ(fields, "query,status,countryCode,regionName,city,timezone,offset,currency");
  EXPECT_EQ(lang, "en");
  EXPECT_TRUE(log.Contains(LogLevel::Info, SUCCESS_BODY));
  ASSERT_TRUE(Utils::ipAndLocationResult.has_value());
  const Quilnar::IpAndLocationData& data = *Utils::ipAndLocationResult;
  EXPECT_EQ(data.status, "success");
  EXPECT_EQ(data.query, "203.0.113.7");
  // The body has no "ip" entry, so this value must have been copied from "query".
  EXPECT_EQ(data.ip, "203.0.113.7");
  EXPECT_EQ(data.countryCode, "VN");
  EXPECT_EQ(data.regionName, "Hanoi");
  EXPECT_EQ(data.city, "Hanoi");
  EXPECT_EQ(data.timezone, "Asia/Ho_Chi_Minh");
  EXPECT_EQ(data.offset, 25200);
  EXPECT_EQ(data.currency, "VND");
}

TEST_F(WebLookupTest, LocationFailuresAreLoggedAndStoreNothing) {
  // Arrives with a normal HTTP status, so the look-up has to read the status field inside the body
  // to notice the failure.
  const std::string failBody = R"({"status":"fail","message":"private range","query":"127.0.0.1"})";
  LocalServer server([&](httplib::Server& s) {
    s.Get("/fail/json",
          [&](const httplib::Request&, httplib::Response& res) { res.set_content(failBody, "application/json"); });
    s.Get("/garbage/json",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>busy</html>", "text/html"); });
    s.Get("/wrong-type/json", [](const httplib::Request&, httplib::Response& res) {
      // Well-formed JSON whose offset is a text where a number is expected, so it fails on
      // conversion and not on parsing.
      res.set_content(R"({"status":"success","offset":"east"})", "application/json");
    });
    s.Get("/down/json", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  });
  struct Case {
    // Texts are owned by the case, since the addresses and fragments are put together at run time.
    std::string base;
    LogLevel level;
    std::string fragment;
  };
  const Case cases[] = {
      {server.Url("/fail"), LogLevel::Error, "GetLocation error" + failBody},
      {server.Url("/garbage"), LogLevel::Exception, "GetIpAndLocation: the answer of " + server.Url("/garbage/json")},
      {server.Url("/wrong-type"), LogLevel::Exception, "not the expected JSON"},
      {server.Url("/down"), LogLevel::Error, "answered HTTP 503"},
      {RefusedUrl(), LogLevel::Error, "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    LogCapture log;
    RunUntilDone(Utils::GetIpAndLocation(c.base));
    EXPECT_TRUE(log.Contains(c.level, c.fragment));
    // The field is not reset between cases, so a result stored by one of them would also fail
    // those after it.
    EXPECT_FALSE(Utils::ipAndLocationResult.has_value());
  }
}

// The server holds its answer back until Release(), which lets the test stop the routine while a
// request is certainly under way, then send the answer and see that it is ignored.
TEST_F(WebLookupTest, StoppingALookUpReturnsAtOnceAndDropsTheLateAnswer) {
  const test::TimeZoneGuard zone("XYZ-3");
  struct Case {
    const char* what;
    std::function<engine::Routine(const std::string&)> start;
  };
  const Case cases[] = {
      {"network time", [](const std::string& url) { return Utils::GetTimeFromInternet(url); }},
      {"location", [](const std::string& url) { return Utils::GetIpAndLocation(url); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LateServer server(SUCCESS_BODY);
    Utils::internetTimeResult = DateTime::MinValue();
    Utils::ipAndLocationResult.reset();
    const engine::RoutineHandle handle = host.StartRoutine(c.start(server.Url("/")));
    // Without this the routine might be stopped before its request went out, and the test would
    // prove nothing about late answers.
    ASSERT_TRUE(server.WaitUntilAsked());
    RunFrames(2);
    handle.Stop();
    // The answer has not been released, so a count of 0 shows that Stop() came back without one.
    EXPECT_EQ(server.Answered(), 0) << "stopping the routine waited for the network";
    EXPECT_FALSE(handle.IsRunning());

    server.Release();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Answered() == 0 && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    // Gives the late answer several frames in which it could still be delivered, before checking
    // that neither field changed.
    RunFrames(5);
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue()) << "a stopped look-up stores nothing";
    EXPECT_FALSE(Utils::ipAndLocationResult.has_value());
  }
}

}  // namespace
