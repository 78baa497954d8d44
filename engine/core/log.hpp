#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

/// The engine log: one stream for the whole run, written to the console and,
/// once `OpenFile` was called, to a file. `SetEnabled(false)` silences every
/// level for the run (the shipped game runs with it off for players).
/// Safe to call from any thread.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  /// Logs an exception caught at the boundary of a step; `where` says which step.
  static void Exception(const std::exception& error, std::string_view where = {});
  static void Write(LogLevel level, std::string_view message);

  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  /// Also writes to `path` (appending). Replaces a file opened before.
  static void OpenFile(const std::filesystem::path& path);
  static void CloseFile();
  /// Console output on or off (tests keep it off to stay quiet); the file and captures still get lines.
  static void SetConsole(bool on);
};

/// Collects every line written while it lives, whether or not the log is enabled
/// (so tests can read what would have been logged). Captures nest.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  /// True when some line of `level` contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;
  void Clear();
  /// The lines collected so far, removed from the capture in one step (none is lost to a
  /// line another thread writes meanwhile).
  std::vector<Line> Take();

 private:
  friend class Log;
  void Add(LogLevel level, std::string_view text);
  std::vector<Line> lines;
};

}  // namespace engine
