/*
 * Remote values pass through two stages: a fetch reads the server file into `fetched`, and an
 * activation copies that into `active` and writes it to disk. `GetValue` reads `active` before
 * `defaults`, so fetched values stay invisible until activated. Both asynchronous calls queue
 * their work on `SdkScheduler`; file reads, state changes and callbacks happen when the delay runs
 * out, not at the call. Values are held as texts and converted only when a `RemoteValue` is read
 * as a type.
 */
#include "sdk/remote_config.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "sdk/sdk_scheduler.hpp"
#include "sdk/sdk_settings.hpp"
#include "sdk/trace_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace sdk {
namespace {

// Succeeds only when the number uses up the whole text: "12" gives 12, while "12abc" stops early
// and "" or a lone "+" has no digits. A number too large for `T` is refused as well, through the
// error code of `from_chars`.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;  // "+5" reads like "5"
  const auto [stop, error] = std::from_chars(begin, end, out);
  return error == std::errc() && stop == end && begin != end;
}

std::int64_t ToUnixSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

std::string_view ValueSourceName(ValueSource source) {
  switch (source) {
    case ValueSource::Static: return "Static";
    case ValueSource::Default: return "Default";
    case ValueSource::Remote: return "Remote";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "Static";
}

RemoteValue::RemoteValue(std::string valueKey, std::string valueText, ValueSource valueSource)
    : key(std::move(valueKey)), text(std::move(valueText)), source(valueSource) {}

// Does not return, which is why `AsBool` may end with a call to it. A sample message: remote
// configuration value "speed" = "fast" (Remote) is not a whole number.
void RemoteValue::Refuse(std::string_view expected) const {
  throw RemoteValueError("remote configuration value \"" + key + "\" = \"" + text + "\" (" +
                         std::string(ValueSourceName(source)) + ") is not " + std::string(expected));
}

bool RemoteValue::AsBool() const {
  // Tested before the text, because a static value has an empty text that would otherwise be
  // refused. `AsLong` and `AsDouble` do the same.
  if (source == ValueSource::Static) return false;
  static constexpr std::array<std::string_view, 4> TRUE_TEXTS = {"true", "1", "yes", "on"};
  static constexpr std::array<std::string_view, 4> FALSE_TEXTS = {"false", "0", "no", "off"};
  const std::string lower = engine::ToLower(text);
  if (std::find(TRUE_TEXTS.begin(), TRUE_TEXTS.end(), lower) != TRUE_TEXTS.end()) return true;
  if (std::find(FALSE_TEXTS.begin(), FALSE_TEXTS.end(), lower) != FALSE_TEXTS.end()) return false;
  Refuse("true or false");
}

std::int64_t RemoteValue::AsLong() const {
  if (source == ValueSource::Static) return 0;
  std::int64_t value = 0;
  if (!ParseWhole(text, value)) Refuse("a whole number");
  return value;
}

double RemoteValue::AsDouble() const {
  if (source == ValueSource::Static) return 0.0;
  double value = 0.0;
  // `from_chars` accepts "inf" and "nan" as doubles, so finiteness needs its own check.
  if (!ParseWhole(text, value) || !std::isfinite(value)) Refuse("a finite number");
  return value;
}

RemoteConfig& RemoteConfig::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<RemoteConfig>(engine);
}

RemoteConfig::RemoteConfig(engine::Engine& engine) : eng(engine), dataFolder(engine.DataFolder()) {
  const SdkSettings& settings = SdkSettings::Of(engine);
  // The member's own initial value serves as the fallback, so each default is written once, in the
  // class.
  fetchSeconds = settings.Number("remoteConfig.fetchSeconds", fetchSeconds);
  activateSeconds = settings.Number("remoteConfig.activateSeconds", activateSeconds);
  failFetch = settings.Flag("remoteConfig.failFetch", failFetch);
  LoadActive();
}

void RemoteConfig::LoadActive() {
  auto stored = TraceFile::ReadDocument(ActiveFile(), "active remote configuration");
  // Nothing is logged here: a missing file is normal on a first run, and `ReadDocument` has
  // already reported a damaged one.
  if (!stored) return;
  const auto values = stored->find("values");
  const auto fetchTime = stored->find("fetchTimeUnix");
  const auto when = fetchTime == stored->end() ? std::nullopt : TraceFile::UnixTime(*fetchTime);
  // The whole document is checked before `active` is touched, so a rejected file leaves it empty
  // rather than half filled.
  if (values == stored->end() || !values->is_object() || !when) {
    engine::Log::Error("the active remote configuration file " + ActiveFile().string() +
                       " lacks \"values\" or a valid \"fetchTimeUnix\"; no remote values are active");
    return;
  }
  for (const auto& [key, value] : values->items())
    if (value.is_string()) active[key] = value.get<std::string>();
  activeFetchTime = *when;
  // Only the time is restored; the status still reads `NoFetchYet`, since no fetch has run in this
  // session.
  info.fetchTime = activeFetchTime;
}

void RemoteConfig::StoreActive() const {
  nlohmann::ordered_json document;
  document["fetchTime"] = TraceFile::UtcText(activeFetchTime);
  document["fetchTimeUnix"] = ToUnixSeconds(activeFetchTime);
  // Written even when there are no values, because `LoadActive` rejects a document without a
  // "values" object.
  document["values"] = nlohmann::ordered_json::object();
  for (const auto& [key, text] : active) document["values"][key] = text;
  TraceFile::WriteDocument(ActiveFile(), document);
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> newDefaults) {
  // The two map types differ in their comparator, so the entries are copied over. `Values`
  // compares transparently, which lets `GetValue` search with a `string_view`.
  defaults = Values(newDefaults.begin(), newDefaults.end());
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> done) {
  // The delay is read now, but the cache test and `failFetch` are evaluated when the answer runs.
  // A second fetch queued behind a first can therefore be answered from what the first one
  // brought.
  SdkScheduler::Of(eng).After(fetchSeconds, [this, cacheExpirationSeconds, done = std::move(done)] {
    const FetchResult result = FetchNow(cacheExpirationSeconds);
    if (done) done(result);
  });
}

// Returns nothing exactly when it has filled `error`; logging is left to `FetchNow`.
std::optional<RemoteConfig::Values> RemoteConfig::ReadServer(std::string& error) const {
  const std::filesystem::path file = ServerFile();
  const auto text = engine::AtomicFile::Read(file);
  if (!text) {
    error = "the remote configuration file " + file.string() + " does not exist";
    return std::nullopt;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    error = "the remote configuration file " + file.string() + " is damaged (" + e.what() + ")";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "the remote configuration file " + file.string() +
            " is damaged (the top level is not a JSON object of key: value)";
    return std::nullopt;
  }
  Values values;
  // A text is taken as it is, since dumping it would add quotes. Other values become their JSON
  // text: 5 turns into "5" and true into "true", which `AsLong` and `AsBool` can read.
  for (const auto& [key, value] : document.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

FetchResult RemoteConfig::FetchNow(double cacheExpirationSeconds) {
  FetchResult result;
  const double now = eng.GetClock().RealTime();
  // Age counts from the last successful fetch in this run. Fetched at 10 with an expiration of 60,
  // a call at 69 is answered here, while one at 70 asks the server again. `info` is left alone on
  // this path.
  if (cacheExpirationSeconds > 0.0 && fetched && now - fetchedAtRealTime < cacheExpirationSeconds) {
    result.succeeded = true;  // young enough: the server is not asked again
    return result;
  }
  std::string error;
  std::optional<Values> values;
  if (failFetch)
    error = "the remote configuration fetch failed (remoteConfig.failFetch is set in " +
            SdkSettings::Of(eng).File().string() + ")";
  else
    values = ReadServer(error);
  if (!values) {
    engine::Log::Error(error + "; the active values stay in use");
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchError = error;
    result.error = error;
    return result;
  }
  // Replaces the earlier set entirely, so keys the server dropped disappear at the next
  // activation. Clearing `fetchedActivated` is what lets `ActivateAsync` take the new set.
  fetched = std::move(values);
  fetchedActivated = false;
  fetchedAtRealTime = now;
  info.lastFetchStatus = LastFetchStatus::Success;
  info.lastFetchError.clear();
  // Cut to whole seconds because the active file stores whole seconds; a later run then reads back
  // the same time.
  info.fetchTime = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  result.succeeded = true;
  return result;
}

// Uses whatever has been fetched when the delay ends. With the default delays, calling this right
// after `FetchAsync` runs at 0.05, before the fetch at 0.3, so activation belongs in the fetch's
// callback.
void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
  SdkScheduler::Of(eng).After(activateSeconds, [this, done = std::move(done)] {
    bool changed = false;
    if (fetched && !fetchedActivated) {
      // Compared before `active` is overwritten. Equal sets report false, yet the newer fetch time
      // is still stored.
      changed = *fetched != active;
      active = *fetched;
      activeFetchTime = info.fetchTime;
      fetchedActivated = true;
      StoreActive();
    }
    if (done) done(changed);
  });
}

RemoteValue RemoteConfig::GetValue(std::string_view key) const {
  // Presence decides, not content: an empty remote text still hides the default.
  if (const auto it = active.find(key); it != active.end())
    return RemoteValue(std::string(key), it->second, ValueSource::Remote);
  if (const auto it = defaults.find(key); it != defaults.end())
    return RemoteValue(std::string(key), it->second, ValueSource::Default);
  return RemoteValue(std::string(key), "", ValueSource::Static);
}

std::vector<std::string> RemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(active.size());
  for (const auto& [key, text] : active) keys.push_back(key);
  return keys;
}

}  // namespace sdk
