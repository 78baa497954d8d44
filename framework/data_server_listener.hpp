#pragma once

#include "framework/http_request_reader.hpp"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Quilnar {

/// The data server's HTTP/1.1 listener: one thread reads every open connection at once
/// (poll), so an idle or trickling client holds up nobody, and a second thread hands the
/// complete requests to the handler one at a time, in the order they arrived. Each request
/// (head and body) must arrive within `requestDeadline` of its connection being accepted,
/// or the connection is dropped; at most `maxConnections` are open, and a new one pushes
/// out the oldest still sending its request. One request per connection; every answer is
/// "text/html; charset=utf-8" with its exact length, and the connection closes after it.
class DataServerListener {
 public:
  struct Limits {
    std::size_t maxBodyBytes = 1024 * 1024;
    std::chrono::milliseconds requestDeadline{5000};
    std::size_t maxConnections = 64;
  };
  /// Answers one request. Runs on the listener's answer thread, one request at a time, and
  /// may block (the data server waits there for the main thread); whatever it blocks on must
  /// be released before `Stop`. An exception it throws answers 500 with its message.
  using Handler = std::function<HttpAnswer(HttpRequest request)>;

  /// Listens on `address` (an IPv4 or IPv6 address or host name) at `port` (0: any free
  /// port) and starts both threads. Throws std::system_error when it cannot listen there.
  DataServerListener(const std::string& address, std::uint16_t port, Limits limits, Handler handler);
  /// Stops (see `Stop`).
  ~DataServerListener();
  DataServerListener(const DataServerListener&) = delete;
  DataServerListener& operator=(const DataServerListener&) = delete;

  /// The port listened on.
  std::uint16_t Port() const { return port; }
  /// Closes the listener and every connection and joins both threads; requests not yet
  /// answered get no answer. Safe to call twice.
  void Stop();

 private:
  class Connections;
  struct Queues {
    std::mutex mutex;
    std::condition_variable requestsReady;
    std::deque<std::pair<std::uint64_t, HttpRequest>> requests;
    std::vector<std::pair<std::uint64_t, HttpAnswer>> answers;
    bool stopping = false;
  };

  void AnswerLoop();

  Handler handler;
  Queues queues;
  std::unique_ptr<Connections> connections;
  std::uint16_t port = 0;
  std::thread pollThread;
  std::thread answerThread;
};

}  // namespace Quilnar
