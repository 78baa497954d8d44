#pragma once

#include "engine/core/subsystem.hpp"

#include <filesystem>
#include <string_view>

namespace engine {
class Engine;
}

namespace sdk {

/// The crash-reporting package, in test mode: each reported exception becomes one JSON
/// line in "analytics/crashes.jsonl" ({"time":"…Z","realTime":3.2,"type":"std::runtime_error",
/// "message":"…"}) instead of an upload. Main thread only.
class CrashReports : public engine::Subsystem {
 public:
  static constexpr const char* CRASHES_FILE = "analytics/crashes.jsonl";

  static CrashReports& Of(engine::Engine& engine);
  explicit CrashReports(engine::Engine& engine);

  /// Records a caught exception of `type` (a type name) with its message.
  void RecordException(std::string_view type, std::string_view message);
  std::filesystem::path CrashesFile() const { return dataFolder / CRASHES_FILE; }

 private:
  engine::Engine& eng;
  std::filesystem::path dataFolder;
};

}  // namespace sdk
