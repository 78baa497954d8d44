#pragma once

#include "engine/core/subsystem.hpp"
#include "sdk/json_line.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

/// What the analytics package's dependency check found.
enum class DependencyStatus {
  Available = 0,       ///< everything the package needs is present: it may be used
  Missing = 1,         ///< a required platform component is not installed
  Disabled = 2,        ///< the component is installed but switched off
  Outdated = 3,        ///< the component must be updated first
  Updating = 4,        ///< the component is being updated right now
  UnknownFailure = 5,  ///< the check failed for another reason (also: not answered yet)
};

/// "Available", "Missing", ... the enumerator's name.
std::string_view DependencyStatusName(DependencyStatus status);
/// The status with that enumerator name, or nothing.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

/// One parameter of an analytics event: a name and a text, integer or real value.
struct EventParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

/// The analytics package, in test mode: it checks its dependencies asynchronously and
/// records what it is sent in the data folder instead of uploading it.
///
/// - events: one JSON line each in "analytics/events.jsonl":
///   {"time":"…Z","realTime":1.5,"event":"level_end","parameters":{"mode":"Hunting","kill":3,"play_time":12.0}}
///   (texts stay texts, integers are written without a point, reals always with one);
/// - user properties: the latest value of each in "analytics/user_properties.json", kept
///   across runs, as a real package keeps them on the device.
///
/// Settings ("sdk_settings.json"): "analytics.dependencyStatus" (a status name, default
/// "Available"), "analytics.dependencyCheckSeconds" (real seconds until the check
/// answers, default 0.1). Main thread only.
class AnalyticsSdk : public engine::Subsystem {
 public:
  static constexpr const char* EVENTS_FILE = "analytics/events.jsonl";
  static constexpr const char* USER_PROPERTIES_FILE = "analytics/user_properties.json";
  /// Longest event or parameter name the package accepts.
  static constexpr std::size_t MAX_NAME_LENGTH = 40;

  /// The package of `engine`, set up on first use.
  static AnalyticsSdk& Of(engine::Engine& engine);
  explicit AnalyticsSdk(engine::Engine& engine);

  /// Checks (and, on a phone, would try to fix) the package's dependencies. `done` gets
  /// the status on the main thread after the configured delay; never inside this call.
  void CheckDependencies(std::function<void(DependencyStatus)> done);
  /// What the next checks answer (overrides the settings file).
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus = status; }
  void SetDependencyCheckSeconds(double seconds) { checkSeconds = seconds; }

  /// Records one event. A name that is empty, too long, does not start with a letter or
  /// holds characters other than letters, digits and '_' is refused with an error naming
  /// it (parameters alike); nothing is recorded then.
  void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters);
  /// Records the user property `name` with `value`, replacing its earlier value. A name
  /// the package refuses (as for events) is logged as an error and nothing is recorded.
  void SetUserProperty(std::string_view name, std::string_view value);
  /// Readies storage for `count` user properties not set yet (names and values up to
  /// `length` characters), so that their first set, mid-match, takes no new heap storage.
  /// Sets, saves and logs nothing.
  void ReserveUserProperties(std::size_t count, std::size_t length);
  /// The recorded value of a user property, or nothing.
  std::optional<std::string> UserProperty(std::string_view name) const;
  /// While the engine defers saves (a match), a changed property is kept in memory and its
  /// file written by `FlushSaves` (or when the package goes); otherwise at once.
  void FlushSaves() override;
  ~AnalyticsSdk() override;
  AnalyticsSdk(const AnalyticsSdk&) = delete;
  AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

  const std::filesystem::path& EventsFile() const { return eventsFile; }
  std::filesystem::path UserPropertiesFile() const { return dataFolder / USER_PROPERTIES_FILE; }

  /// True for a name the package accepts for events and parameters.
  static bool ValidName(std::string_view name);

 private:
  void LogEventWithRepeats(std::string_view name, const std::vector<EventParameter>& parameters);

  engine::Engine& eng;
  std::filesystem::path dataFolder;
  std::filesystem::path eventsFile;
  JsonLine line;  // kept: an event's line is written without building a JSON document
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  double checkSeconds = 0.1;
  std::map<std::string, std::string, std::less<>> userProperties;
  std::vector<std::map<std::string, std::string, std::less<>>::node_type> spareProperties;
  bool userPropertiesUnsaved = false;
};

}  // namespace sdk
