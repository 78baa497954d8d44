#include "framework/base_data_stream_server.hpp"

#include "framework/data_checker.hpp"
#include "framework/local_data_state.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "tests/framework/save_store_fixture.hpp"
#include "tests/framework/save_test_record.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

using engine::LogLevel;
using Quilnar::BaseDataStreamServer;
using Quilnar::HoTroAnGian;
using test::SaveTestRecord;

// A request that got no HTTP answer at all has status -1 and the client's error text as its body.
struct Reply {
  int status = 0;
  std::string body;
  std::string contentType;
};

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A bare client socket on the loopback, for clients that misbehave on purpose.
class RawClient {
 public:
  explicit RawClient(std::uint16_t port) : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    connectedAt = Clock::now();
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient() {
    if (fd >= 0) ::close(fd);
  }

  bool Connected() const { return connected; }
  Clock::time_point ConnectedAt() const { return connectedAt; }
  void Send(std::string_view bytes) const { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  // Whether the server closes the connection (end of stream or reset) within `wait`;
  // anything it sends before is kept in `Received()`.
  bool ClosedWithin(milliseconds wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
      const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count()))) <= 0) return false;
      char buffer[4096];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n <= 0 && !(n < 0 && (errno == EAGAIN || errno == EINTR))) return true;
      if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    }
  }
  const std::string& Received() const { return received; }

 private:
  int fd;
  bool connected = false;
  Clock::time_point connectedAt;
  std::string received;
};

class BaseDataStreamServerTest : public test::SaveStoreFixture {
 protected:
  void SetUp() override { logWasOn = engine::Log::IsEnabled(); }
  void TearDown() override { engine::Log::SetEnabled(logWasOn); }

  BaseDataStreamServer& AddServer(bool developer) {
    HoTroAnGian::ApplyAtStartUp(developer ? HoTroAnGian::TEN_AN_GIAN() : "Player123456");
    engine::SceneObject& object = Scene().CreateObject("DeveloperTools");
    object.SetOn(false);
    auto& server = object.Add<BaseDataStreamServer>();
    server.Port = 0;
    server.BindAddress = "127.0.0.1";
    object.SetOn(true);
    RunFrames(1);
    return server;
  }

  // A developer server with the given limits (the server is restarted for them to apply).
  BaseDataStreamServer& AddServer(milliseconds requestDeadline, std::size_t maxConnections) {
    BaseDataStreamServer& server = AddServer(true);
    server.SetEnabled(false);
    server.RequestDeadline = requestDeadline;
    server.MaxConnections = maxConnections;
    server.SetEnabled(true);
    return server;
  }

  // Runs frames while `work` waits for its answer, as the game's loop would.
  template <class F>
  auto WhileFramesRun(F work) {
    auto pending = std::async(std::launch::async, std::move(work));
    // The client's own time-outs end every request; the bound only keeps a broken
    // server from hanging the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() > giveUp) {
        ADD_FAILURE() << "the server did not answer within 30 s";
        break;
      }
      RunFrames(1);
    }
    return pending.get();
  }

  // A method other than GET, POST or PUT is sent as DELETE. The arguments are captured by value
  // because the call runs on another thread.
  Reply Send(std::uint16_t port, const std::string& method, const std::string& path, const std::string& body = {}) {
    return WhileFramesRun([=] {
      httplib::Client client("127.0.0.1", port);
      // Without a limit of its own, a request that is never answered would keep the frame loop
      // running forever. After five seconds it ends as status -1.
      client.set_read_timeout(std::chrono::seconds(5));
      httplib::Result result = method == "GET"    ? client.Get(path.c_str())
                               : method == "POST" ? client.Post(path.c_str(), body, "application/json")
                               : method == "PUT"  ? client.Put(path.c_str(), body, "application/json")
                                                  : client.Delete(path.c_str());
      if (!result) return Reply{-1, httplib::to_string(result.error()), ""};
      return Reply{result->status, result->body, result->get_header_value("Content-Type")};
    });
  }

  bool logWasOn = true;
};

TEST_F(BaseDataStreamServerTest, AnswersRequestsOnTheMainThreadAsTheTableSays) {
  SaveTestRecord& live = SaveTestRecord::Cache();
  live.name = "Ann";
  live.level = 4;
  live.Save();
  BaseDataStreamServer& server = AddServer(true);
  ASSERT_TRUE(server.IsListening());
  const std::uint16_t port = server.ListeningPort();
  EXPECT_EQ(server.ServerInfo(), "Data host: 127.0.0.1:" + std::to_string(port));
  RunFrames(1);
  ASSERT_NE(server.Label(), nullptr) << "the address is shown on screen";
  EXPECT_EQ(server.Label()->GetText(), *server.ServerInfo());
  const auto corner = server.Label()->Object().Find<engine::UiRect>()->ScreenRect();
  EXPECT_FLOAT_EQ(corner.x, 15.0f);
  EXPECT_FLOAT_EQ(corner.y + corner.height, engine::Screen::Of(Engine()).Size().y - 50.0f) << "50 px from the top";

  engine::LogCapture log;
  const Reply got = Send(port, "GET", "/SaveTestRecord");
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, Quilnar::JsonWrapper::ToJson(live, false));
  EXPECT_EQ(got.contentType.substr(0, 9), "text/html");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GET /SaveTestRecord"));

  const struct {
    const char* method;
    const char* path;
    const char* body;
    const char* answer;  // whole answer, or a part of an error message
    bool whole;
  } cases[] = {
      {"GET", "/", "", "Error", true},
      {"PUT", "/SaveTestRecord", R"({"coin":1})", "Error", true},
      {"DELETE", "/SaveTestRecord", "", "Error", true},
      {"POST", "/SaveTestRecord", "", "Error", true},
      {"POST", "/", R"({"coin":1})", "Error", true},
      {"GET", "/NoSuchRecord", "", "NoSuchRecord", false},
      {"POST", "/NoSuchRecord", R"({"coin":1})", "NoSuchRecord", false},
      {"POST", "/SaveTestRecord", R"({"coin":)", "not valid", false},
      {"POST", "/SaveTestRecord", R"({"coin":"lots"})", "\"coin\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body);
    const Reply reply = Send(port, c.method, c.path, c.body);
    EXPECT_EQ(reply.status, 200);
    if (c.whole)
      EXPECT_EQ(reply.body, c.answer);
    else
      EXPECT_NE(reply.body.find(c.answer), std::string::npos) << reply.body;
  }
  EXPECT_EQ(live.name, "Ann");  // nothing above changed the record
  EXPECT_EQ(Quilnar::DataChecker::ExpectedSeq(Quilnar::LocalData::GetKey<SaveTestRecord>()), 1);
}

TEST_F(BaseDataStreamServerTest, PostReplacesTheWholeRecordAndSavesIt) {
  SaveTestRecord& live = SaveTestRecord::Cache();
  live.name = "Ann";
  live.ownedSkin = {2, 3};
  live.Save();
  const std::uint16_t port = AddServer(true).ListeningPort();

  EXPECT_EQ(Send(port, "POST", "/SaveTestRecord", R"({"coin":500})").body, "Successfully");
  // The POST writes into the live record, so a reference taken before it sees the new values.
  EXPECT_EQ(live.coin, 500);
  EXPECT_EQ(live.name, "");  // every field not in the body is at its type default
  EXPECT_TRUE(live.ownedSkin.empty());
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 500);
  // The test's own save was number 1 and the POST's was number 2.
  EXPECT_EQ(Quilnar::DataChecker::ExpectedSeq(Quilnar::LocalData::GetKey<SaveTestRecord>()), 2);
}

TEST_F(BaseDataStreamServerTest, AFailedSaveAnswersThatTheRecordWasNotSaved) {
  SaveTestRecord& live = SaveTestRecord::Cache();
  live.coin = 3;
  live.Save();
  const std::uint16_t port = AddServer(true).ListeningPort();
  const std::filesystem::path recordFile = RecordFile<SaveTestRecord>();
  const std::string onDisk = ReadBytes(recordFile);
  Quilnar::LocalDataState::Current().SetWriteHook(
      [recordFile](Quilnar::WriteStep step, const std::filesystem::path& file) {
        if (file == recordFile && step == Quilnar::WriteStep::Write)
          throw Quilnar::SaveFileError("save file " + file.string() + ": write failed: No space left on device");
      });

  const Reply failed = Send(port, "POST", "/SaveTestRecord", R"({"coin":500})");
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.body.find("The record was not saved: SaveTestRecord was not saved: save file "), 0u) << failed.body;
  EXPECT_NE(failed.body.find("No space left on device"), std::string::npos) << failed.body;
  EXPECT_EQ(ReadBytes(recordFile), onDisk);
  EXPECT_EQ(Quilnar::DataChecker::ExpectedSeq(Quilnar::LocalData::GetKey<SaveTestRecord>()), 1);
  EXPECT_EQ(live.coin, 500) << "the live record keeps the change";
  EXPECT_NE(Send(port, "GET", "/SaveTestRecord").body.find(R"("coin":500)"), std::string::npos);

  Quilnar::LocalDataState::Current().SetWriteHook({});
  EXPECT_TRUE(live.Save()) << "a later save writes the kept change";
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 500);
  EXPECT_EQ(Quilnar::DataChecker::ExpectedSeq(Quilnar::LocalData::GetKey<SaveTestRecord>()), 2);
}

TEST_F(BaseDataStreamServerTest, AnOversizedBodyIsRefusedWithoutBeingRead) {
  SaveTestRecord::Cache();
  const std::uint16_t port = AddServer(true).ListeningPort();
  // Only the head and 1 KiB of a declared 2 MiB body are sent: an answer proves the
  // server did not wait for the rest.
  const std::string response = WhileFramesRun([port] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    std::string answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
      // If the server did wait for the rest of the body, recv would give up after five seconds and
      // the empty answer would fail the checks.
      timeval wait{5, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      const std::string head =
          "POST /SaveTestRecord HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
          "Content-Length: 2097152\r\n\r\n{\"coin\":1," +
          std::string(1024, ' ');
      ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
      char buffer[4096];
      // Reads until the server closes the connection, or until an error or the time limit, since
      // one recv may bring only part of the answer.
      for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
  });
  EXPECT_EQ(response.substr(0, 12), "HTTP/1.1 413");
  EXPECT_NE(response.find("larger than 1048576 bytes"), std::string::npos) << response;
  // The part that was sent already held a coin value, and none of it may reach the record.
  EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
}

TEST_F(BaseDataStreamServerTest, ARequestTheGameDoesNotTakeInTimeIsNeverApplied) {
  SaveTestRecord::Cache();
  BaseDataStreamServer& server = AddServer(true);
  // The new timeout is set while the server is stopped, so that it starts again with it. The port
  // is read only after that, since a new start may get a different one.
  server.SetEnabled(false);
  server.AnswerTimeout = std::chrono::milliseconds(100);
  server.SetEnabled(true);
  const std::uint16_t port = server.ListeningPort();
  // No frames run while the request waits.
  auto pending = std::async(std::launch::async, [port] {
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post("/SaveTestRecord", R"({"coin":77})", "application/json");
    return result ? result->status : -1;
  });
  // Waiting here blocks the thread that runs frames, so nothing takes the request and the server
  // answers 503 after its 100 ms.
  EXPECT_EQ(pending.get(), 503);
  // These frames give a request still in the queue the chance to be applied late, which must not
  // happen.
  RunFrames(2);
  EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
}

TEST_F(BaseDataStreamServerTest, IdleAndTricklingClientsNeitherDelayOthersNorStayPastTheDeadline) {
  SaveTestRecord::Cache();
  constexpr milliseconds DEADLINE{2500};
  const std::uint16_t port = AddServer(DEADLINE, 64).ListeningPort();
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 50; ++i) {
    slow.push_back(std::make_unique<RawClient>(port));
    ASSERT_TRUE(slow.back()->Connected());
  }
  // Half say nothing; the other half send a never-ending head, a byte every 100 ms each.
  std::jthread trickle([&slow](std::stop_token stop) {
    const std::string head = "GET /SaveTestRecord HTTP/1.1\r\nX-Slow: ";
    for (std::size_t step = 0; step < 60 && !stop.stop_requested(); ++step) {
      const char byte = step < head.size() ? head[step] : 'a';
      for (std::size_t i = 25; i < slow.size(); ++i) slow[i]->Send(std::string_view(&byte, 1));
      std::this_thread::sleep_for(milliseconds(100));
    }
  });

  const auto asked = Clock::now();
  const Reply got = Send(port, "GET", "/SaveTestRecord");
  RecordProperty("answer_ms", static_cast<int>(std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count()));
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body.substr(0, 8), R"({"name":)");
  for (std::size_t i = 0; i < slow.size(); ++i)
    EXPECT_FALSE(slow[i]->ClosedWithin(milliseconds(0))) << "client " << i << " was dropped before the answer";

  for (std::size_t i = 0; i < slow.size(); ++i) {
    SCOPED_TRACE("client " + std::to_string(i));
    ASSERT_TRUE(slow[i]->ClosedWithin(DEADLINE + milliseconds(3000))) << "still open long after the deadline";
    const auto held = std::chrono::duration_cast<milliseconds>(Clock::now() - slow[i]->ConnectedAt());
    EXPECT_GE(held.count(), DEADLINE.count() - 50) << "dropped before its deadline";
    EXPECT_EQ(slow[i]->Received(), "") << "a request never finished gets no answer";
  }
}

TEST_F(BaseDataStreamServerTest, ANewConnectionPushesOutTheOldestIdleOneWhenAllAreTaken) {
  SaveTestRecord::Cache();
  const std::uint16_t port = AddServer(milliseconds(20000), 4).ListeningPort();
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 4; ++i) idle.push_back(std::make_unique<RawClient>(port));
  EXPECT_EQ(Send(port, "GET", "/SaveTestRecord").status, 200);
  EXPECT_TRUE(idle[0]->ClosedWithin(milliseconds(3000))) << "the oldest idle connection makes room";
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(idle[i]->ClosedWithin(milliseconds(0))) << "client " << i;
  // Full again; a connection that has had its answer goes before any idle one.
  idle.push_back(std::make_unique<RawClient>(port));
  EXPECT_EQ(Send(port, "GET", "/SaveTestRecord").status, 200);
  EXPECT_TRUE(idle[1]->ClosedWithin(milliseconds(3000)));
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(idle[i]->ClosedWithin(milliseconds(0))) << "client " << i;
}

TEST_F(BaseDataStreamServerTest, ReadsChunkedBodiesAndTurnsAwayBrokenRequests) {
  SaveTestRecord::Cache();
  const std::uint16_t port = AddServer(true).ListeningPort();
  const struct {
    const char* name;
    std::vector<std::string> pieces;  // sent one after another, each once the server had time to read the last
    const char* startsWith;
    const char* endsWith;
  } cases[] = {
      {"chunked body after 100 Continue",
       {"POST /SaveTestRecord HTTP/1.1\r\nTransfer-Encoding: chunked\r\nExpect: 100-continue\r\n\r\n",
        "5\r\n{\"coi\r\n", "7\r\nn\":41}\r\n0\r\n\r\n"},
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n",
       "\r\nContent-Length: 12\r\nConnection: close\r\n\r\nSuccessfully"},
      {"chunked body over the limit",
       {"POST /SaveTestRecord HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "100001\r\n{\"coin\":1,"},
       "HTTP/1.1 413 ",
       "it was not read"},
      {"bad request line", {"GET /SaveTestRecord\r\n\r\n"}, "HTTP/1.1 400 ", "\r\n\r\nError"},
      {"length and chunks together",
       {"POST /SaveTestRecord HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"},
       "HTTP/1.1 400 ",
       "\r\n\r\nError"},
      {"HEAD has no body",
       {"HEAD /SaveTestRecord HTTP/1.1\r\n\r\n"},
       "HTTP/1.1 200 OK",
       "Content-Length: 5\r\nConnection: close\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answer = WhileFramesRun([port, &c] {
      RawClient client(port);
      for (const std::string& piece : c.pieces) {
        client.Send(piece);
        std::this_thread::sleep_for(milliseconds(20));
      }
      return client.ClosedWithin(milliseconds(5000)) ? client.Received() : "(not closed) " + client.Received();
    });
    EXPECT_TRUE(answer.starts_with(c.startsWith)) << answer;
    EXPECT_TRUE(answer.ends_with(c.endsWith)) << answer;
  }
  EXPECT_EQ(SaveTestRecord::Cache().coin, 41);
}

TEST_F(BaseDataStreamServerTest, ListensOnlyForTheDeveloperAndOnlyWhileEnabled) {
  {
    engine::LogCapture log;
    EXPECT_FALSE(AddServer(false).IsListening());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "developer name"));
  }
  BaseDataStreamServer& server = AddServer(true);
  ASSERT_TRUE(server.IsListening());
  Scene().LoadNow([](engine::Scene&) {});  // a scene change keeps only the running server
  ASSERT_EQ(Scene().FindAllByType<BaseDataStreamServer>(true), std::vector<BaseDataStreamServer*>{&server});
  const std::uint16_t port = server.ListeningPort();
  server.Object().SetOn(false);
  EXPECT_FALSE(server.IsListening());
  EXPECT_EQ(Send(port, "GET", "/SaveTestRecord").status, -1);  // nobody listens any more
  server.Object().SetOn(true);
  ASSERT_TRUE(server.IsListening());
  RunFrames(1);
  ASSERT_NE(server.Label(), nullptr);
  server.SetEnabled(false);  // stopped: the address leaves the screen
  EXPECT_FALSE(server.Label()->Object().IsOnInTree());
  server.SetEnabled(true);
  RunFrames(1);
  EXPECT_TRUE(server.Label()->Object().IsOnInTree());
  EXPECT_EQ(server.Label()->GetText(), *server.ServerInfo());
  Scene().Destroy(server.Object());  // stops the listener and joins its thread
  RunFrames(1);
  EXPECT_TRUE(Scene().FindAllByType<BaseDataStreamServer>(true).empty());
  EXPECT_EQ(Send(port, "GET", "/SaveTestRecord").status, -1);
}

TEST_F(BaseDataStreamServerTest, TheDeveloperNameComesFromTheBuildAndMatchesExactly) {
  EXPECT_EQ(HoTroAnGian::TEN_AN_GIAN(), "q7Rw!2mZ");
  EXPECT_TRUE(HoTroAnGian::IsDeveloperName("q7Rw!2mZ"));
  // Differs from the accepted name in letter case only.
  EXPECT_FALSE(HoTroAnGian::IsDeveloperName("q7rw!2mz"));
  EXPECT_FALSE(HoTroAnGian::IsDeveloperName(""));
  EXPECT_FALSE(HoTroAnGian::IsActive());
  EXPECT_FALSE(HoTroAnGian::ApplyAtStartUp("Player1"));
  // A refused name switches the log off and the developer name switches it on, so the outcome does
  // not depend on the state before.
  EXPECT_FALSE(engine::Log::IsEnabled());
  EXPECT_TRUE(HoTroAnGian::ApplyAtStartUp("q7Rw!2mZ"));
  EXPECT_TRUE(engine::Log::IsEnabled());
  EXPECT_TRUE(HoTroAnGian::IsActive());
  Restart();
  EXPECT_FALSE(HoTroAnGian::IsActive());  // a new run starts without developer rights
}

}  // namespace
