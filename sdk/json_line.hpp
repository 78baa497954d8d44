#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

/// Writes one compact JSON object into a buffer it keeps, so that writing a trace line
/// allocates nothing once the buffer has grown to the longest line. The text is the same,
/// byte for byte, as nlohmann's compact dump of the same object (fields in the order they
/// were added, texts not valid UTF-8 written with replacement characters). Main thread only.
class JsonLine {
 public:
  JsonLine();

  /// Starts a new object, dropping the previous one (the buffer is kept).
  JsonLine& Begin();
  JsonLine& Text(std::string_view name, std::string_view value);
  JsonLine& Number(std::string_view name, double value);
  JsonLine& Integer(std::string_view name, std::int64_t value);
  JsonLine& Bool(std::string_view name, bool value);
  /// "2024-05-01T12:00:00.250Z": a wall-clock time in UTC, as `TraceFile::UtcText` writes it.
  JsonLine& UtcTime(std::string_view name, std::chrono::system_clock::time_point time);
  /// Any JSON value (allocates: for the rare fields of uncommon lines).
  JsonLine& Value(std::string_view name, const nlohmann::ordered_json& value);
  /// A nested object under `name`: its fields follow, up to `EndObject`.
  JsonLine& BeginObject(std::string_view name);
  JsonLine& EndObject();
  /// Closes the object; the line is `View()` until the next `Begin`.
  JsonLine& End();
  std::string_view View() const { return text; }

  /// Appends the line and a newline to `path` (its folder is created when missing). Logs
  /// an error naming the file when it cannot be written; never throws.
  void AppendTo(const std::filesystem::path& path);

 private:
  void Name(std::string_view name);
  void Quoted(std::string_view value);

  std::string text;
  bool first = true;
};

}  // namespace sdk
