#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace test {

/// A plain-HTTP server on 127.0.0.1 (never the internet) whose answers are held back
/// until the test lets them go (`Release`), or for at most `HOLD_LIMIT`, so a test can
/// tell "returned while the answer was still held" from "waited for the answer"
/// without timing anything. Every path answers `body` with a "Date" header.
class LateServer {
 public:
  static constexpr std::chrono::seconds HOLD_LIMIT{10};

  explicit LateServer(std::string answerBody = "late") : body(std::move(answerBody)) {
    server.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      ++asked;
      const auto limit = std::chrono::steady_clock::now() + HOLD_LIMIT;
      while (!released && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_header("Date", "Tue, 05 Mar 2024 07:08:09 GMT");
      res.set_content(body, "application/json");
      ++answered;
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~LateServer() {
    Release();
    server.stop();
    thread.join();
  }
  LateServer(const LateServer&) = delete;
  LateServer& operator=(const LateServer&) = delete;

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  /// Waits (bounded) until a request has reached the server and is being held.
  bool WaitUntilAsked(int count = 1) const {
    const auto limit = std::chrono::steady_clock::now() + HOLD_LIMIT;
    while (asked < count && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return asked >= count;
  }
  void Release() { released = true; }
  /// Answers sent so far.
  int Answered() const { return answered; }

 private:
  std::string body;
  std::atomic<bool> released{false};
  std::atomic<int> asked{0};
  std::atomic<int> answered{0};
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

}  // namespace test
