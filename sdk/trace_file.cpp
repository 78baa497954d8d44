/*
 * Appends JSON lines, writes and reads whole JSON documents, and checks and formats times. Both
 * writers create the folder first, but only whole documents go through AtomicFile; lines are added
 * straight to the end of the file. Reading turns absent and damaged files alike into an empty
 * optional, and UnixTime relies on IntegerIn to bound a number before converting it.
 */
#include "sdk/trace_file.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

namespace sdk {
namespace {

// A failure to create the folder is left for the write that follows to run into. A bare file name
// has no folder to make.
void MakeFolderOf(const std::filesystem::path& path) {
  if (!path.has_parent_path()) return;
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
}

std::tm Broken(std::chrono::system_clock::time_point time, bool utc) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  if (utc)
    gmtime_r(&seconds, &parts);
  else
    localtime_r(&seconds, &parts);
  return parts;
}

}  // namespace

void TraceFile::AppendLine(const std::filesystem::path& path, const nlohmann::ordered_json& line) {
  MakeFolderOf(path);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Flushing before the test brings an error from still buffered output into the stream state.
  out.flush();
  if (!out) engine::Log::Error("cannot append to the trace file " + path.string());
}

bool TraceFile::WriteDocument(const std::filesystem::path& path, const nlohmann::ordered_json& document) {
  MakeFolderOf(path);
  return engine::AtomicFile::Write(
      path, document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

std::optional<nlohmann::ordered_json> TraceFile::ReadDocument(const std::filesystem::path& path,
                                                              std::string_view what) {
  const auto text = engine::AtomicFile::Read(path);
  if (!text) return std::nullopt;
  // Filled by both kinds of damage, a wrong top level and a parse exception, which then share the
  // handling below.
  std::string problem;
  try {
    auto document = nlohmann::ordered_json::parse(*text);
    if (document.is_object()) return document;
    problem = "the top level is not a JSON object";
  } catch (const nlohmann::json::exception& e) {
    problem = e.what();
  }
  const std::filesystem::path aside = engine::AtomicFile::KeepAside(path);
  engine::Log::Error("the " + std::string(what) + " file " + path.string() + " is damaged (" + problem +
                     "); it is read as empty and kept as " + aside.string());
  return std::nullopt;
}

// The parser stores non-negative integers as unsigned, so they are compared that way:
// 18446744073709551615 read as signed would turn into -1. A low of 0 or less is skipped there,
// since casting -5 to unsigned would give a huge bound.
bool TraceFile::IntegerIn(const nlohmann::ordered_json& number, std::int64_t low, std::int64_t high) {
  if (number.is_number_unsigned()) {
    const std::uint64_t value = number.get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(high) && (low <= 0 || value >= static_cast<std::uint64_t>(low));
  }
  if (!number.is_number_integer()) return false;
  const std::int64_t value = number.get<std::int64_t>();
  return value >= low && value <= high;
}

std::optional<std::chrono::system_clock::time_point> TraceFile::UnixTime(const nlohmann::ordered_json& seconds) {
  // The clock counts nanoseconds in 64 bits: it ends in the year 2262, long before 9999.
  constexpr std::int64_t LAST_SECOND_OF_9999 = 253'402'300'799;
  constexpr std::int64_t LAST_CLOCK_SECOND =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::time_point::max().time_since_epoch())
          .count();
  // With a nanosecond clock the smaller limit is 9223372036 seconds; a larger count would overflow
  // when converted to a time point.
  if (!IntegerIn(seconds, 0, std::min(LAST_SECOND_OF_9999, LAST_CLOCK_SECOND))) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds.get<std::int64_t>()));
}

std::string TraceFile::UtcText(std::chrono::system_clock::time_point time) {
  const std::tm parts = Broken(time, true);
  // The remainder is the part within the second: 1714564800250 ms leaves 250, and 5 is padded to
  // "005".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis < 0 ? 0 : millis));
  return text;
}

std::string TraceFile::LocalText(std::chrono::system_clock::time_point time) {
  const std::tm parts = Broken(time, false);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

}  // namespace sdk
