/*
 * Appends each reported exception to the crash file as one JSON line with the UTC time, the
 * engine's real time, the type and the message; no list of them is kept in memory.
 */
#include "sdk/crash_reports.hpp"

#include "engine/core/engine.hpp"
#include "sdk/trace_file.hpp"

#include <chrono>

namespace sdk {

CrashReports& CrashReports::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<CrashReports>(engine);
}

CrashReports::CrashReports(engine::Engine& engine) : eng(engine), dataFolder(engine.DataFolder()) {}

void CrashReports::RecordException(std::string_view type, std::string_view message) {
  nlohmann::ordered_json line;
  line["time"] = TraceFile::UtcText(std::chrono::system_clock::now());
  line["realTime"] = eng.GetClock().RealTime();
  line["type"] = type;
  line["message"] = message;
  TraceFile::AppendLine(CrashesFile(), line);
}

}  // namespace sdk
