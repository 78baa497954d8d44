/*
 * Sends each line to the live captures first, then, while the log is enabled, to the console and
 * the open file. One mutex guards the loggers, the console switch, the capture list and the lines
 * inside captures, so lines keep one order in every output. A capture joins the list when built
 * and leaves it when destroyed; in between, `Write` fills it from whichever thread logs.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// The log is process-wide by nature (threads, static helpers and tests all write
// to it), so its state lives here behind one mutex rather than in an object.
struct LogState {
  std::mutex mutex;
  // Atomic because `SetEnabled` and `IsEnabled` touch it without the mutex.
  std::atomic<bool> enabled{true};
  bool console = true;
  std::shared_ptr<spdlog::logger> consoleLogger;
  std::shared_ptr<spdlog::logger> fileLogger;
  // Not owned: a capture's destructor takes its pointer out under the mutex before its lines go.
  std::vector<LogCapture*> captures;
};

// Built on first use, so code running during static initialisation can log too.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

std::shared_ptr<spdlog::logger> MakeConsoleLogger() {
  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  auto logger = std::make_shared<spdlog::logger>("cubetrain", sink);
  logger->set_pattern("%^[%L]%$ %v");
  logger->set_level(spdlog::level::trace);
  return logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (LogCapture* capture : s.captures) capture->Add(level, message);
  if (!s.enabled) return;
  if (s.console) {
    if (!s.consoleLogger) s.consoleLogger = MakeConsoleLogger();
    // The message goes in as an argument, so braces in it are not read as a format.
    s.consoleLogger->log(ToSpd(level), "{}", message);
  }
  if (s.fileLogger) s.fileLogger->log(ToSpd(level), "{}", message);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(const std::exception& error, std::string_view where) {
  std::string text = where.empty() ? std::string(error.what())
                                   : std::string(where) + ": " + error.what();
  Write(LogLevel::Exception, text);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = on;
}

void Log::OpenFile(const std::filesystem::path& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is let go before the new one opens; if that fails, no file is open.
  if (s.fileLogger) s.fileLogger->flush();
  s.fileLogger.reset();
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
    s.fileLogger = std::make_shared<spdlog::logger>("cubetrain-file", sink);
    s.fileLogger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.fileLogger->set_level(spdlog::level::trace);
    // Warnings and worse reach the file at once; info lines may wait in the buffer until then or
    // until `CloseFile`.
    s.fileLogger->flush_on(spdlog::level::warn);
  } catch (const spdlog::spdlog_ex& e) {
    // Goes straight to the logger: `Write` would lock the mutex this thread already holds.
    // Captures do not see this line.
    if (!s.consoleLogger) s.consoleLogger = MakeConsoleLogger();
    s.consoleLogger->error("cannot open the log file {}: {}", path.string(), e.what());
  }
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fileLogger) s.fileLogger->flush();
  s.fileLogger.reset();
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

// Takes no lock: `Write` already holds the mutex when it calls this.
void LogCapture::Add(LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  // The copy is made under the lock, as another thread may be adding a line.
  std::lock_guard lock(State().mutex);
  return lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  lines.clear();
}

std::vector<LogCapture::Line> LogCapture::Take() {
  std::lock_guard lock(State().mutex);
  std::vector<Line> taken;
  // The swap empties the capture without copying text.
  taken.swap(lines);
  return taken;
}

}  // namespace engine
