#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace engine {

/// The answer to an HTTP GET. `ok` is true when an answer arrived with a 2xx status;
/// otherwise `error` says what went wrong (no connection, a certificate refused, a
/// time-out, or the status).
struct HttpResponse {
  bool ok = false;
  int status = 0;
  std::string body;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string error;
  /// The first value of a header (name in any case), or "".
  std::string Header(const std::string& name) const;
};

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds readTimeout{10000};
  /// Certificates are always checked for https; only tests against a local server
  /// with a self-made certificate may pass a bundle of their own.
  std::string caCertFile;
};

/// Plain blocking HTTP(S) GET. Call it off the main thread (or use `HttpRequest`).
class HttpClient {
 public:
  /// `url` is "http://host[:port]/path?query" or "https://...".
  static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
};

/// One GET running on a worker thread of its own, for a routine to wait on:
///   auto request = std::make_shared<HttpRequest>(url);
///   UntilTrue answered{[request] { return request->IsDone(); }};  // built before the co_await
///   co_await answered;
/// The answer is read on the main thread once `IsDone()`. The worker is detached and
/// shares its state with the request, so destroying the request (or stopping the
/// routine that owns it) returns at once, whatever the network does: the worker's
/// late answer is dropped when it comes (within the time-outs). A worker still
/// waiting when the program ends does not hold the exit up.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url, HttpOptions options = {});
  /// Never waits for the worker.
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone() const { return state->done.load(std::memory_order_acquire); }
  /// Only once `IsDone()`.
  const HttpResponse& Response() const { return state->response; }

  /// Workers of this process still waiting on the network, owners gone or not.
  static int WorkersRunning();

 private:
  struct State {
    HttpResponse response;      // written by the worker before `done`, read after it
    std::atomic<bool> done{false};
  };
  std::shared_ptr<State> state;  // the worker holds the other share
};

}  // namespace engine
