/*
 * Runs a blocking GET, either on the caller's thread or on a detached worker that shares its
 * result with the request object. The address is split into origin and path, since the HTTP
 * library takes them separately. Failures, from a bad address to a thread that will not start, end
 * as text in the response's error.
 */
#include "engine/core/http_client.hpp"

#include "engine/core/text.hpp"
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <thread>

namespace engine {
namespace {

struct SplitUrl {
  std::string origin;  // scheme://host[:port]
  std::string path;
};

bool Split(const std::string& url, SplitUrl& out) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string kind = ToLower(url.substr(0, scheme));
  if (kind != "http" && kind != "https") return false;
  const auto slash = url.find('/', scheme + 3);
  out.origin = url.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : url.substr(slash);
  return out.origin.size() > scheme + 3;
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
  auto it = headers.find(ToLower(name));
  return it == headers.end() ? std::string() : it->second;
}

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
  HttpResponse response;
  SplitUrl parts;
  if (!Split(url, parts)) {
    response.error = "not an http or https address: " + url;
    return response;
  }
  try {
    httplib::Client client(parts.origin);
    client.set_connection_timeout(options.connectTimeout);
    client.set_read_timeout(options.readTimeout);
    client.set_write_timeout(options.readTimeout);
    client.enable_server_certificate_verification(true);
    if (!options.caCertFile.empty()) client.set_ca_cert_path(options.caCertFile.c_str());
    client.set_follow_location(true);
    auto result = client.Get(parts.path);
    if (!result) {
      response.error = "GET " + url + " failed: " + httplib::to_string(result.error());
      return response;
    }
    response.status = result->status;
    response.body = result->body;
    // Lowered here because `Header` looks names up in lower case.
    for (const auto& [name, value] : result->headers) response.headers.emplace(ToLower(name), value);
    response.ok = result->status >= 200 && result->status < 300;
    if (!response.ok) response.error = "GET " + url + " answered HTTP " + std::to_string(result->status);
  } catch (const std::exception& e) {
    response.error = "GET " + url + " failed: " + e.what();
  }
  return response;
}

namespace {
std::atomic<int> workersRunning{0};
}

HttpRequest::HttpRequest(std::string url, HttpOptions options) : state(std::make_shared<State>()) {
  // Counted before the thread starts, so a fast worker cannot take the count below zero.
  workersRunning.fetch_add(1);
  try {
    std::thread([shared = state, url = std::move(url), options = std::move(options)] {
      shared->response = HttpClient::Get(url, options);
      // Published last: the release pairs with the acquire in `IsDone`, making the whole response
      // visible.
      shared->done.store(true, std::memory_order_release);
      // After `done`, so a finished request may still be counted for a moment.
      workersRunning.fetch_sub(1);
    }).detach();
  } catch (const std::system_error& e) {  // no thread to be had: fail like a GET does
    workersRunning.fetch_sub(1);
    state->response.error = std::string("GET could not start: ") + e.what();
    state->done.store(true, std::memory_order_release);
  }
}

HttpRequest::~HttpRequest() = default;

int HttpRequest::WorkersRunning() { return workersRunning.load(); }

}  // namespace engine
