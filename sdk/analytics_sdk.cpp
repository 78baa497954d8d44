/*
 * Records analytics events and user properties as local JSON files, and answers dependency checks
 * with a configured status. An event is checked as a whole, then written at once as one line
 * through the shared `line` buffer; one that repeats a parameter name goes through a JSON document
 * instead. User properties live in a sorted map that the constructor fills from disk. A change
 * marks the map unsaved, and the whole map is written out at once or, while the engine defers
 * saves, by a later flush or the destructor.
 */
#include "sdk/analytics_sdk.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "sdk/sdk_scheduler.hpp"
#include "sdk/sdk_settings.hpp"
#include "sdk/trace_file.hpp"

#include <array>
#include <cctype>
#include <chrono>

namespace sdk {
namespace {

// Indexed by the enumerator's value, so the order must follow `DependencyStatus`: `Outdated` is 3
// and its name stands at index 3. The parser turns an index back into a status the same way.
constexpr std::array<std::string_view, 6> STATUS_NAMES = {"Available", "Missing",  "Disabled",
                                                          "Outdated",  "Updating", "UnknownFailure"};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  const auto index = static_cast<std::size_t>(status);
  return index < STATUS_NAMES.size() ? STATUS_NAMES[index] : std::string_view("UnknownFailure");
}

// The match is exact, case included: "available" gives nothing.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  for (std::size_t i = 0; i < STATUS_NAMES.size(); ++i)
    if (STATUS_NAMES[i] == name) return static_cast<DependencyStatus>(i);
  return std::nullopt;
}

AnalyticsSdk& AnalyticsSdk::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<AnalyticsSdk>(engine);
}

AnalyticsSdk::AnalyticsSdk(engine::Engine& engine)
    : eng(engine), dataFolder(engine.DataFolder()), eventsFile(dataFolder / EVENTS_FILE) {
  const SdkSettings& settings = SdkSettings::Of(engine);
  const std::string statusName = settings.Text("analytics.dependencyStatus", "Available");
  // An unknown name is reported and leaves the member at its initial `Available`.
  if (auto status = ParseDependencyStatus(statusName))
    dependencyStatus = *status;
  else
    settings.ReportBadValue("analytics.dependencyStatus", "unknown status \"" + statusName + "\"");
  checkSeconds = settings.Number("analytics.dependencyCheckSeconds", checkSeconds);

  // Values that are not strings are skipped. The next save rewrites the file from this map, so
  // they are gone from it then.
  if (auto stored = TraceFile::ReadDocument(UserPropertiesFile(), "user properties"))
    for (const auto& [name, value] : stored->items())
      if (value.is_string()) userProperties[name] = value.get<std::string>();
}

void AnalyticsSdk::CheckDependencies(std::function<void(DependencyStatus)> done) {
  // The status is copied now, so `SetDependencyStatus` called during the delay changes later
  // checks, not this one. The callback holds no pointer to this object.
  const DependencyStatus status = dependencyStatus;
  SdkScheduler::Of(eng).After(checkSeconds, [done = std::move(done), status] {
    if (done) done(status);
  });
}

bool AnalyticsSdk::ValidName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
  // The cast matters: the character functions are undefined for negative values, which bytes from
  // 0x80 up are where `char` is signed.
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
  if (!ValidName(name)) {
    engine::Log::Error("analytics: the event name \"" + std::string(name) + "\" is not valid; the event is dropped");
    return;
  }
  // All names are checked before `line` is touched, so a refused event writes nothing, not even a
  // partial line.
  bool repeated = false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const EventParameter& p = parameters[i];
    if (!ValidName(p.name)) {
      engine::Log::Error("analytics: event \"" + std::string(name) + "\": the parameter name \"" + p.name +
                         "\" is not valid; the event is dropped");
      return;
    }
    for (std::size_t j = 0; j < i; ++j) repeated = repeated || parameters[j].name == p.name;
  }
  // Written field by field, a repeated name would appear twice in the JSON object.
  if (repeated) return LogEventWithRepeats(name, parameters);
  line.Begin()
      .UtcTime("time", std::chrono::system_clock::now())
      .Number("realTime", eng.GetClock().RealTime())
      .Text("event", name)
      .BeginObject("parameters");
  for (const EventParameter& p : parameters) {
    if (const auto* text = std::get_if<std::string>(&p.value))
      line.Text(p.name, *text);
    else if (const auto* whole = std::get_if<std::int64_t>(&p.value))
      line.Integer(p.name, *whole);
    else
      line.Number(p.name, std::get<double>(p.value));
  }
  line.EndObject().End().AppendTo(eventsFile);
}

// A parameter named twice keeps its first place and its last value, as a JSON object does.
void AnalyticsSdk::LogEventWithRepeats(std::string_view name, const std::vector<EventParameter>& parameters) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // Assigning by key overwrites in place: a=1, b=2, a=3 becomes {"a":3,"b":2}.
  for (const EventParameter& p : parameters) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
  line.Begin()
      .UtcTime("time", std::chrono::system_clock::now())
      .Number("realTime", eng.GetClock().RealTime())
      .Text("event", name)
      .Value("parameters", values)
      .End()
      .AppendTo(eventsFile);
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
  if (!ValidName(name)) {
    engine::Log::Error("analytics: the user property name \"" + std::string(name) + "\" is not valid; it is dropped");
    return;
  }
  if (const auto it = userProperties.find(name); it != userProperties.end())
    it->second.assign(value);  // in place: a property set again allocates nothing
  else if (!spareProperties.empty()) {
    // Reuses a node made by `ReserveUserProperties`. Its key may be changed because the node
    // belongs to no map at this point, and texts within the reserved length fit without
    // allocating. The lookup above found no such key, so the insertion takes the node.
    auto property = std::move(spareProperties.back());
    spareProperties.pop_back();
    property.key().assign(name);
    property.mapped().assign(value);
    userProperties.insert(std::move(property));
  } else {
    userProperties.emplace(std::string(name), std::string(value));
  }
  userPropertiesUnsaved = true;
  if (!eng.SavesDeferred()) FlushSaves();
}

void AnalyticsSdk::ReserveUserProperties(std::size_t count, std::size_t length) {
  spareProperties.reserve(spareProperties.size() + count);
  // Map nodes can only be made by a map, so this one serves as a workshop. Each node is extracted
  // as soon as it is made and keeps its storage after the map is gone. Its type must match
  // `userProperties` for the later insertion.
  std::map<std::string, std::string, std::less<>> made;
  for (std::size_t i = 0; i < count; ++i) {
    auto property = made.extract(made.emplace(std::to_string(i), std::string()).first);
    property.key().reserve(length);
    property.mapped().reserve(length);
    spareProperties.push_back(std::move(property));
  }
}

void AnalyticsSdk::FlushSaves() {
  if (!userPropertiesUnsaved) return;
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [key, text] : userProperties) document[key] = text;
  // A failed write is tried again with the next change or flush.
  userPropertiesUnsaved = !TraceFile::WriteDocument(UserPropertiesFile(), document);
}

// Saves changes still held back by deferred saves; without a pending change this writes nothing.
AnalyticsSdk::~AnalyticsSdk() { FlushSaves(); }

std::optional<std::string> AnalyticsSdk::UserProperty(std::string_view name) const {
  const auto it = userProperties.find(name);
  if (it == userProperties.end()) return std::nullopt;
  return it->second;
}

}  // namespace sdk
