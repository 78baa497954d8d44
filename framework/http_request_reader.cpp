/*
 * Turns the bytes of one connection into a single HTTP request through a state machine. Feed
 * appends to `pending` and repeats Step, whose phase handler consumes what it can from the front.
 * The head picks the next phase: a fixed body, a loop of chunk size, data and end closed by a
 * trailer, or no body at all. Fail, Finish and TooLarge all end in phase Done, after which Feed
 * ignores further bytes.
 */
#include "framework/http_request_reader.hpp"

#include "engine/core/text.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Quilnar {
namespace {

constexpr std::size_t MAX_CHUNK_LINE_BYTES = 1024;
constexpr const char* TOKEN_SIGNS = "!#$%&'*+-.^_`|~";

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    // strchr also matches the terminating NUL of the sign list, so without the '\0' test a NUL
    // byte would pass as a token character.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr(TOKEN_SIGNS, c) != nullptr);
  });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a request target, percent-decoded; false when an escape is broken.
bool DecodePath(std::string_view target, std::string& path) {
  if (target.starts_with("http://") || target.starts_with("https://")) {  // absolute form: drop the host
    const auto hostStart = target.find("//") + 2;
    const auto slash = target.find('/', hostStart);
    target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
  }
  // The query is cut before decoding, so an escaped question mark stays in the path: "/a%3Fb?x=1"
  // gives "/a?b".
  target = target.substr(0, target.find_first_of("?#"));
  path.clear();
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] != '%') {
      path += target[i];
      continue;
    }
    // Both digits must lie inside the target, so "%4" at its end is refused; "%41" gives 4 * 16 +
    // 1 = 65, the letter A.
    if (i + 2 >= target.size()) return false;
    const int high = HexDigit(target[i + 1]);
    const int low = HexDigit(target[i + 2]);
    if (high < 0 || low < 0) return false;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// Where the head ends (just past its blank line), or npos while it has not arrived.
std::size_t HeadEnd(std::string_view bytes) {
  const auto crlf = bytes.find("\r\n\r\n");
  const auto lf = bytes.find("\n\n");
  if (crlf == std::string_view::npos && lf == std::string_view::npos) return std::string_view::npos;
  // Whichever blank line comes first ends the head, so a "\n\n" inside the body cannot move the
  // end of a CRLF head.
  if (lf == std::string_view::npos || (crlf != std::string_view::npos && crlf < lf)) return crlf + 4;
  return lf + 2;
}

}  // namespace

HttpRequestReader::Status HttpRequestReader::Feed(std::string_view bytes) {
  if (status != Status::Reading) return status;
  pending.append(bytes);
  // A handler returns true when the next phase or more of `pending` may be worth trying, and false
  // when it needs more bytes or the request has ended.
  while (status == Status::Reading && Step()) {
  }
  return status;
}

bool HttpRequestReader::TakeContinue() {
  const bool wanted = expectsContinue;
  expectsContinue = false;
  return wanted;
}

bool HttpRequestReader::Step() {
  switch (phase) {
    case Phase::Head: return ReadHead();
    case Phase::FixedBody: return ReadFixedBody();
    case Phase::ChunkSize: return ReadChunkSize();
    case Phase::ChunkData: return ReadChunkData();
    case Phase::ChunkEnd: return ReadChunkEnd();
    case Phase::Trailer: return ReadTrailer();
    case Phase::Done: return false;
  }
  return false;
}

bool HttpRequestReader::ReadHead() {
  // Empty lines before the request line are allowed (a client's leftover line ends).
  const auto start = pending.find_first_not_of("\r\n");
  // Leading line ends are dropped on every call, so they never count towards the head limit.
  pending.erase(0, start == std::string::npos ? pending.size() : start);
  const std::size_t end = HeadEnd(pending);
  if (end == std::string::npos) {
    if (pending.size() > MAX_HEAD_BYTES) return Fail("the request head is longer than 16 KiB");
    return false;
  }
  // Applies the limit to a head that arrived whole, as the check above does to one still growing.
  if (end > MAX_HEAD_BYTES) return Fail("the request head is longer than 16 KiB");
  // Copied because the erase below would invalidate views into `pending`; what stays there is the
  // start of the body.
  const std::string head = pending.substr(0, end);
  pending.erase(0, end);
  return ParseHead(head);
}

bool HttpRequestReader::ParseHead(std::string_view head) {
  std::size_t lineEnd = head.find('\n');
  if (!ParseRequestLine(WithoutCr(head.substr(0, lineEnd)))) return false;
  std::string length, transfer, expect;
  bool hasLength = false;
  for (std::size_t at = lineEnd + 1; at < head.size(); at = lineEnd + 1) {
    // HeadEnd guarantees that the head ends in a line feed, so this search succeeds for every line
    // up to the blank one.
    lineEnd = head.find('\n', at);
    const std::string_view line = WithoutCr(head.substr(at, lineEnd - at));
    if (line.empty()) break;
    const auto colon = line.find(':');
    // The token test covers everything before the colon, so "Name : x" and continuation lines that
    // start with a space are refused too.
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
      return Fail("a header line is not \"name: value\"");
    const std::string name = engine::ToLower(std::string(line.substr(0, colon)));
    const std::string value(Trim(line.substr(colon + 1)));
    if (name == "content-length") {
      // Repeats are compared as text: "5" twice is accepted, while "5" and "05" count as
      // different.
      if (hasLength && value != length) return Fail("the request has two different Content-Length headers");
      hasLength = true;
      length = value;
    } else if (name == "transfer-encoding") {
      transfer = engine::ToLower(value);
    } else if (name == "content-type") {
      request.contentType = value;
    } else if (name == "expect") {
      expect = engine::ToLower(value);
    }
  }
  // The two headers could disagree about where the body ends, so neither is preferred.
  if (hasLength && !transfer.empty()) return Fail("the request has both Content-Length and Transfer-Encoding");
  // False here means a failure, an absent or zero-length body, or one over the limit; in each case
  // the client must not be told to go on, so expectsContinue stays false.
  if (!StartBody(hasLength ? length : std::string(), transfer)) return false;
  expectsContinue = expect == "100-continue" && phase != Phase::Done;
  return true;
}

bool HttpRequestReader::ParseRequestLine(std::string_view line) {
  const auto first = line.find(' ');
  // Exactly two spaces must split the line; a missing first space carries npos into `second`, so
  // one test below catches both gaps.
  const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
    return Fail("the request line is not \"METHOD target HTTP/1.1\"");
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (!IsToken(method)) return Fail("the request method is not a word");
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return Fail("the request is not HTTP/1.0 or HTTP/1.1");
  const bool known = target.starts_with('/') || target == "*" || target.starts_with("http://") ||
                     target.starts_with("https://");
  if (!known || !DecodePath(target, request.path)) return Fail("the request target is not a path");
  request.method = method;
  request.url = target;
  return true;
}

bool HttpRequestReader::StartBody(const std::string& length, const std::string& transfer) {
  if (!transfer.empty()) {
    // The whole value must be "chunked"; a list such as "gzip, chunked" is refused because no
    // other coding is undone here.
    if (transfer != "chunked") return Fail("the transfer coding \"" + transfer + "\" is not supported");
    phase = Phase::ChunkSize;
    return true;
  }
  if (length.empty()) {
    Finish();
    return false;
  }
  if (!std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Fail("the Content-Length is not a number");
  std::uint64_t declared = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
  // With nothing but digits left, from_chars can fail here just by overflow, so a length beyond 64
  // bits is reported as too large rather than malformed.
  if (error != std::errc() || end != length.data() + length.size() || declared > maxBody) return TooLarge();
  left = static_cast<std::size_t>(declared);
  phase = Phase::FixedBody;
  if (left == 0) Finish();
  return left > 0;
}

bool HttpRequestReader::ReadFixedBody() {
  if (pending.empty()) return false;
  // With 10 bytes left and 4 pending, takes 4 and leaves 6; the next step finds `pending` empty
  // and waits for Feed.
  const std::size_t take = std::min(left, pending.size());
  request.body.append(pending, 0, take);
  pending.erase(0, take);
  left -= take;
  if (left == 0) Finish();
  return left > 0;
}

bool HttpRequestReader::ReadChunkSize() {
  const auto end = pending.find('\n');
  if (end == std::string::npos) {
    if (pending.size() > MAX_CHUNK_LINE_BYTES) return Fail("a chunk size line is too long");
    return false;
  }
  // The same answer whether the line came in one piece or byte by byte.
  if (end > MAX_CHUNK_LINE_BYTES) return Fail("a chunk size line is too long");
  std::string_view line = WithoutCr(std::string_view(pending).substr(0, end));
  line = Trim(line.substr(0, line.find(';')));  // chunk extensions are ignored
  // Fifteen hexadecimal digits are 60 bits, so the sum below cannot overflow. For "1A;x=y" it runs
  // 1, then 1 * 16 + 10 = 26.
  if (line.empty() || line.size() > 15 ||
      !std::all_of(line.begin(), line.end(), [](char c) { return HexDigit(c) >= 0; }))
    return Fail("a chunk size is not a hexadecimal number");
  std::uint64_t size = 0;
  for (const char c : line) size = size * 16 + static_cast<std::uint64_t>(HexDigit(c));
  pending.erase(0, end + 1);
  if (size == 0) {
    phase = Phase::Trailer;
    // From here `left` changes meaning: it counts the trailer bytes already consumed.
    left = 0;
    return true;
  }
  // Subtracting cannot wrap, since the body never grows past maxBody, whereas adding a huge size
  // could. With a limit of 100 and 90 bytes read, a chunk of 10 passes and one of 11 does not.
  if (size > maxBody - request.body.size()) return TooLarge();
  left = static_cast<std::size_t>(size);
  phase = Phase::ChunkData;
  return true;
}

bool HttpRequestReader::ReadChunkData() {
  if (pending.empty()) return false;
  const std::size_t take = std::min(left, pending.size());
  request.body.append(pending, 0, take);
  pending.erase(0, take);
  left -= take;
  // The line end after the data is a phase of its own because it may arrive in a later piece.
  if (left == 0) phase = Phase::ChunkEnd;
  return true;
}

bool HttpRequestReader::ReadChunkEnd() {
  if (pending.starts_with("\r\n") || pending.starts_with('\n')) {
    pending.erase(0, pending.starts_with('\n') ? 1 : 2);
    phase = Phase::ChunkSize;
    return true;
  }
  // A lone "\r" may be the first half of a line end, so it waits for the next byte instead of
  // failing.
  if (pending.empty() || pending == "\r") return false;
  return Fail("a chunk does not end where its size says");
}

bool HttpRequestReader::ReadTrailer() {
  const auto end = pending.find('\n');
  if (end == std::string::npos) {
    // Adds the lines already consumed to the unfinished one, so many short trailer lines count
    // together.
    if (left + pending.size() > MAX_HEAD_BYTES) return Fail("the request's trailer is longer than 16 KiB");
    return false;
  }
  // Trailer fields are discarded; a blank line ends the request, at once when it directly follows
  // the zero-size chunk.
  const bool blank = WithoutCr(std::string_view(pending).substr(0, end)).empty();
  left += end + 1;
  pending.erase(0, end + 1);
  if (blank) Finish();
  return !blank;
}

// Returns false so that a handler can report the problem and stop Feed's loop in one statement.
bool HttpRequestReader::Fail(std::string why) {
  problem = std::move(why);
  status = Status::Bad;
  phase = Phase::Done;
  pending.clear();
  return false;
}

void HttpRequestReader::Finish() {
  phase = Phase::Done;
  status = Status::Complete;
  // Also stamps a request cut short by TooLarge, which ends through here.
  request.receivedAt = std::chrono::steady_clock::now();
  pending.clear();
}

// Ends the request as Complete, not Bad, so callers must look at bodyTooLarge. Chunks already
// gathered are dropped, and a pending wish to continue is cancelled because the body will not be
// read.
bool HttpRequestReader::TooLarge() {
  request.bodyTooLarge = true;
  request.body.clear();
  expectsContinue = false;
  Finish();
  return false;
}

}  // namespace Quilnar
