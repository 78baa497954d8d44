/*
 * Builds one compact JSON object by appending to a string that is kept between lines, then adds it
 * to a file as a line of its own. The calls must run `Begin`, fields, `End`, then `AppendTo`, with
 * each `BeginObject` closed by `EndObject`. The shared `first` flag tells the next field whether a
 * comma goes before it.
 */
#include "sdk/json_line.hpp"

#include "engine/core/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <system_error>

namespace sdk {
namespace {

// Room for the longest trace line seen in play; a longer one grows the buffer once.
constexpr std::size_t LINE_CAPACITY = 1024;

// True when the text can stand between quotes unchanged. Control characters, quotes, backslashes
// and non-ASCII bytes send it to the JSON library instead.
bool Plain(std::string_view value) {
  for (const char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\\')
      return false;
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal may interrupt the write before any byte is taken, so it is tried again. A short
    // write goes round the loop with the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

JsonLine::JsonLine() { text.reserve(LINE_CAPACITY); }

JsonLine& JsonLine::Begin() {
  text.assign(1, '{');
  first = true;
  return *this;
}

void JsonLine::Name(std::string_view name) {
  if (!first) text += ',';
  first = false;
  Quoted(name);
  text += ':';
}

void JsonLine::Quoted(std::string_view value) {
  if (!Plain(value)) {
    // Escapes and the replacement of bad UTF-8 exactly as the JSON library writes them.
    text += nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return;
  }
  text += '"';
  text += value;
  text += '"';
}

JsonLine& JsonLine::Text(std::string_view name, std::string_view value) {
  Name(name);
  Quoted(value);
  return *this;
}

JsonLine& JsonLine::Number(std::string_view name, double value) {
  Name(name);
  // JSON has no infinity or NaN; the library writes null for them too.
  if (!std::isfinite(value)) {
    text += "null";
    return *this;
  }
  std::array<char, 64> digits{};
  // Keeps a point in whole values, so 12.0 is written "12.0" and stays distinct from an integer.
  // This is an internal function of the library, so check it when upgrading.
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  return *this;
}

JsonLine& JsonLine::Integer(std::string_view name, std::int64_t value) {
  Name(name);
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  text.append(digits.data(), result.ptr);
  return *this;
}

JsonLine& JsonLine::Bool(std::string_view name, bool value) {
  Name(name);
  text += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::UtcTime(std::string_view name, std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  // The part below a second: 1250 ms after the epoch leaves 250, printed as ".250". Times before
  // 1970 can give a negative remainder, which is written as 000.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  char stamp[96];
  const int length =
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                    parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                    static_cast<int>(millis < 0 ? 0 : millis));
  return Text(name, std::string_view(stamp, static_cast<std::size_t>(length)));
}

JsonLine& JsonLine::Value(std::string_view name, const nlohmann::ordered_json& value) {
  Name(name);
  text += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return *this;
}

JsonLine& JsonLine::BeginObject(std::string_view name) {
  Name(name);
  text += '{';
  first = true;
  return *this;
}

JsonLine& JsonLine::EndObject() {
  text += '}';
  // The nested object was itself a field, so the next outer field needs a comma even if the object
  // stayed empty.
  first = false;
  return *this;
}

JsonLine& JsonLine::End() {
  text += '}';
  return *this;
}

void JsonLine::AppendTo(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // The folder is created only after an open fails for want of it, which spares the usual append
  // that work. If creating it fails, the second open fails too and the error is logged below.
  if (fd < 0 && errno == ENOENT && path.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  bool written = fd >= 0;
  if (written) {
    // One write of line and newline together, so that a line is never split by another writer.
    text += '\n';
    written = WriteAll(fd, text);
    // Takes the newline off again so that `View` still returns the bare object.
    text.pop_back();
    // `close` stands first so that the descriptor is released even after a failed write.
    written = ::close(fd) == 0 && written;
  }
  if (!written) engine::Log::Error("cannot append to the trace file " + path.string());
}

}  // namespace sdk
