#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quilnar {

/// One HTTP request as the data server read it.
struct HttpRequest {
  std::string method;
  /// The request target as sent ("/UserData?x=1").
  std::string url;
  /// The target's path, percent-decoded, without the query ("/UserData").
  std::string path;
  std::string contentType;
  std::string body;
  /// The body was over the limit and was not read (or not read to its end).
  bool bodyTooLarge = false;
  /// When the whole request had arrived (steady clock); answers are owed from then.
  std::chrono::steady_clock::time_point receivedAt{};
};

/// The data server's answer: a status and a UTF-8 body.
struct HttpAnswer {
  int status = 200;
  std::string body;
};

/// Reads one HTTP/1.x request from bytes as they arrive, in any pieces: the request line,
/// the headers (at most MAX_HEAD_BYTES), then a body sent with Content-Length or in chunks.
/// A body over the limit is not read: the request is complete at once, marked too large.
/// Bytes after the end of the request are ignored (one request per connection).
class HttpRequestReader {
 public:
  static constexpr std::size_t MAX_HEAD_BYTES = 16 * 1024;

  enum class Status { Reading, Complete, Bad };

  explicit HttpRequestReader(std::size_t maxBodyBytes) : maxBody(maxBodyBytes) {}

  /// Takes the next bytes of the connection; returns where the request stands after them.
  Status Feed(std::string_view bytes);
  Status GetStatus() const { return status; }
  /// The request read so far; whole once `Complete`.
  HttpRequest& Request() { return request; }
  /// Why the request is `Bad`.
  const std::string& Problem() const { return problem; }
  /// True once, right after a head that asked to be told to go on ("Expect: 100-continue")
  /// before its body is sent, when that body is going to be read.
  bool TakeContinue();

 private:
  enum class Phase { Head, FixedBody, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

  bool Step();
  bool ReadHead();
  bool ParseHead(std::string_view head);
  bool ParseRequestLine(std::string_view line);
  bool StartBody(const std::string& length, const std::string& transfer);
  bool ReadFixedBody();
  bool ReadChunkSize();
  bool ReadChunkData();
  bool ReadChunkEnd();
  bool ReadTrailer();
  bool Fail(std::string why);
  void Finish();
  bool TooLarge();

  const std::size_t maxBody;
  Status status = Status::Reading;
  Phase phase = Phase::Head;
  std::string pending;  // bytes received but not yet consumed
  std::size_t left = 0;  // bytes of the body or of the current chunk still to come
  bool expectsContinue = false;
  HttpRequest request;
  std::string problem;
};

}  // namespace Quilnar
