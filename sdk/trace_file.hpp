#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// File helpers the stand-ins share for what they keep in the data folder: JSON lines
/// appended to a trace, whole JSON documents written atomically, and JSON documents read
/// back with damaged files set aside instead of lost. Main thread only.
class TraceFile {
 public:
  /// Appends `line` as one compact JSON line to `path`, creating its folder. Logs an error
  /// naming the file when it cannot be written; never throws.
  static void AppendLine(const std::filesystem::path& path, const nlohmann::ordered_json& line);
  /// Writes `document` (indented) to `path` atomically, creating its folder. Returns false
  /// and logs an error naming the file on failure; the old file is then left as it was.
  static bool WriteDocument(const std::filesystem::path& path, const nlohmann::ordered_json& document);
  /// The document in `path`; nothing when the file does not exist. A file that is not
  /// JSON, or whose top level is not an object, is logged as an error naming the file and
  /// `what` it holds, copied aside to "<file>.damaged", and read as nothing.
  static std::optional<nlohmann::ordered_json> ReadDocument(const std::filesystem::path& path,
                                                            std::string_view what);

  /// Whether `number` is a JSON integer in [low, high] (high >= 0); a large positive one is
  /// compared as it is, never wrapped.
  static bool IntegerIn(const nlohmann::ordered_json& number, std::int64_t low, std::int64_t high);
  /// The time `seconds` after 1970-01-01 UTC when `seconds` is a JSON integer from 0 to the end
  /// of the year 9999; nothing otherwise (a damaged file must not overflow the clock).
  static std::optional<std::chrono::system_clock::time_point> UnixTime(const nlohmann::ordered_json& seconds);

  /// "2024-05-01T12:00:00.250Z": a wall-clock time in UTC, for trace lines.
  static std::string UtcText(std::chrono::system_clock::time_point time);
  /// "2024-05-01 14:00:00": a wall-clock time in the device's local time zone.
  static std::string LocalText(std::chrono::system_clock::time_point time);
};

}  // namespace sdk
