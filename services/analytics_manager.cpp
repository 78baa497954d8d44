/*
 * Queues events and caught exceptions in the engine-wide `RunState`, and `Frame` drains the queues
 * once `sdkInitialized` is set, while user properties go straight to the package. The start is a
 * chain of callbacks: `Started` asks for the dependency check, a good answer sets the flag and
 * begins the fetch, and a successful fetch leads to activation. Both the failed and the activated
 * ends then read the listed numeric keys. Numeric lookups pass through `LookUpNumber`, whose
 * caches also live in `RunState`, so they outlast a manager.
 */
#include "services/analytics_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "sdk/crash_reports.hpp"
#include "sdk/trace_file.hpp"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace {

// Gives the shortest digits that read back as the same double, so 0.1 stays "0.1". `to_chars`
// writes no terminator, hence the string is built up to `result.ptr`; 32 characters hold the
// longest such form, and also "inf" and "nan".
std::string ShortestText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// `typeid` on a reference to a polymorphic type names the thrown object's own class, not
// `std::exception`. The demangled buffer comes from `malloc`, so it must be released with `free`;
// if demangling fails, the raw name is used.
std::string TypeNameOf(const std::exception& ex) {
  const char* raw = typeid(ex).name();
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                              &std::free);
  return status == 0 && demangled ? demangled.get() : raw;
}

// The remembered-or-looked-up reading shared by the integer and real forms.
template <class T, class Read>
T LookUpNumber(std::string_view key, T defaultValue, std::map<std::string, T, std::less<>>& cache, Read read) {
  // A remembered answer returns here, before the store is asked or a line is logged.
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  const sdk::RemoteValue value = sdk::RemoteConfig::Of(engine::Engine::Current()).GetValue(key);
  // With a source other than Remote, the caller's default is used and the value is not read at
  // all.
  const bool remote = value.Source() == sdk::ValueSource::Remote;
  T result = defaultValue;
  if (remote) {
    try {
      // When `read` throws, `result` still holds the default. That default is remembered below
      // like any other answer, so the error is logged once per key and not at every lookup.
      result = read(value);
    } catch (const sdk::RemoteValueError& e) {
      engine::Log::Error(std::string(e.what()) + "; the default is used");
    }
  }
  if (engine::Log::IsEnabled()) {  // first reads come mid-match: no text built for a closed log
    std::string resultText;
    if constexpr (std::is_same_v<T, double>)
      resultText = ShortestText(result);
    else
      resultText = std::to_string(result);
    engine::Log::Info("GetRemoteValue " + std::string(key) + " " + AnalyticsManager::TextBool(remote) + " " +
                      resultText);
  }
  // Defaults are stored too: a key the remote store lacks at its first read keeps its default for
  // the run, even if a later caller passes a different one.
  cache.emplace(std::string(key), result);
  return result;
}

}  // namespace

AnalyticsManager::RunState* AnalyticsManager::State() {
  if (!engine::Engine::Exists()) return nullptr;
  engine::Engine& eng = engine::Engine::Current();
  if (auto* found = eng.FindSubsystem<RunState>()) return found;
  return &eng.AddSubsystem<RunState>();
}

bool AnalyticsManager::SdkInitialized() {
  const RunState* state = State();
  return state && state->sdkInitialized;
}

std::int64_t AnalyticsManager::GetRemoteValue(std::string_view key, std::int64_t defaultValue) {
  RunState* state = State();
  if (!state || !state->sdkInitialized) return defaultValue;
  return LookUpNumber(key, defaultValue, state->cacheRemoteLong,
                      [](const sdk::RemoteValue& value) { return value.AsLong(); });
}

double AnalyticsManager::GetRemoteValue(std::string_view key, double defaultValue) {
  RunState* state = State();
  if (!state || !state->sdkInitialized) return defaultValue;
  return LookUpNumber(key, defaultValue, state->cacheRemoteDouble,
                      [](const sdk::RemoteValue& value) { return value.AsDouble(); });
}

std::string AnalyticsManager::GetRemoteValue(std::string_view key, const std::string& defaultValue) {
  if (!SdkInitialized()) return defaultValue;
  const sdk::RemoteValue value = sdk::RemoteConfig::Of(engine::Engine::Current()).GetValue(key);
  const bool remote = value.Source() == sdk::ValueSource::Remote;
  std::string result = remote ? value.AsString() : defaultValue;
  engine::Log::Info("GetRemoteValue " + std::string(key) + " " + TextBool(remote) + " " + result);
  return result;
}

// Takes the storage early so that logging during a match can reuse it. The capacity reserved for
// `spareLists` is also the limit `SendNextEvent` checks before it gives a list back.
AnalyticsManager::RunState::RunState() {
  logQueue.reserve(QUEUE_ROOM);
  spareLists.reserve(SPARE_LISTS);
  for (std::size_t i = 0; i < SPARE_LISTS; ++i) spareLists.emplace_back().reserve(LIST_ROOM);
}

void AnalyticsManager::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  if (RunState* state = State()) state->logQueue.push_back({std::move(name), std::move(parameters)});
}

void AnalyticsManager::LogKnownEvent(std::string_view name, std::initializer_list<AnalyticsField> fields) {
  RunState* state = State();
  if (!state) return;
  std::vector<AnalyticsParameter> parameters;
  // When every spare list is in use by waiting events, the event starts with an empty vector,
  // which allocates as it grows.
  if (!state->spareLists.empty()) {
    parameters = std::move(state->spareLists.back());
    state->spareLists.pop_back();
  }
  // The fields only view the caller's text, while the event may wait many frames, so names and
  // texts are copied into owned strings here.
  for (const AnalyticsField& field : fields)
    std::visit(
        [&](auto v) {
          if constexpr (std::is_same_v<decltype(v), std::string_view>)
            parameters.emplace_back(std::string(field.name), std::string(v));
          else
            parameters.emplace_back(std::string(field.name), v);
        },
        field.value);
  state->logQueue.push_back({std::string(name), std::move(parameters)});
}

void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  if (!engine::Engine::Exists()) return;
  try {
    sdk::AnalyticsSdk::Of(engine::Engine::Current()).SetUserProperty(name, value);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "analytics user property " + std::string(name));
  }
}

// Rounds first, then trims: 100 becomes "100.00000", then "100.", then "100". The trim stops at
// the point, so zeros of the whole part survive.
std::string AnalyticsManager::FormatAmount(double value) {
  char text[400];  // room for the largest double written out in full
  std::snprintf(text, sizeof text, "%.5f", value);
  std::string out(text);
  if (const auto point = out.find('.'); point != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";  // a tiny negative amount rounds to plain zero
  return out;
}

void AnalyticsManager::SetRevenue(std::string_view adsType, double value) {
  if (!std::isfinite(value)) {
    engine::Log::Error("analytics: the revenue total of " + std::string(adsType) + " is not a number (" +
                       ShortestText(value) + "); it is not sent");
    return;
  }
  SetUserProperty(adsType, FormatAmount(value));
}

void AnalyticsManager::SetMarketingInfo(const std::optional<sdk::Attribution>& attribution) {
  if (!attribution) return;
  if (attribution->network) SetUserProperty("nw", *attribution->network);
  if (attribution->campaign) SetUserProperty("cp", *attribution->campaign);
  if (attribution->creative) SetUserProperty("cr", *attribution->creative);
  // Tests whether an amount is present, not its size: a known cost of 0 is sent as "0".
  if (attribution->costAmount) {
    if (std::isfinite(*attribution->costAmount))
      SetUserProperty("ca", FormatAmount(*attribution->costAmount));
    else
      engine::Log::Error("analytics: the install's cost amount is not a number; \"ca\" is not sent");
  }
  if (attribution->costCurrency) SetUserProperty("cc", *attribution->costCurrency);
}

// Keeps the type and message as text, because the exception object may be gone by the time a later
// frame sends the report.
void AnalyticsManager::LogException(const std::exception& ex) {
  if (RunState* state = State()) state->errorQueue.push_back({TypeNameOf(ex), ex.what()});
}

void AnalyticsManager::Started() {
  // The `started` flag sits in the shared state, so it also stops a manager made after the first
  // one is gone.
  RunState* state = State();
  if (state->started)
    throw std::logic_error("AnalyticsManager: a manager already started in this run; a second one must not start");
  state->started = true;

  engine::Engine& eng = GetEngine();
  sdk::InstallAttribution::Of(eng).Start(
      [](const std::optional<sdk::Attribution>& attribution) { SetMarketingInfo(attribution); });
  // The answer may come after this manager is gone; the callback then gets null from `self.Get()`
  // and does nothing. The fetch and activation callbacks do the same.
  const engine::Ref<AnalyticsManager> self(this);
  sdk::AnalyticsSdk::Of(eng).CheckDependencies([self](sdk::DependencyStatus status) {
    if (AnalyticsManager* manager = self.Get()) manager->DependenciesChecked(status);
  });
}

// Any status but Available ends the chain: `sdkInitialized` stays as it was, so in a fresh run
// events keep waiting and lookups keep answering with defaults.
void AnalyticsManager::DependenciesChecked(sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != sdk::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all analytics dependencies: " +
                       std::string(sdk::DependencyStatusName(status)));
    return;
  }
  // From here lookups are remembered, so a number read before the activation keeps the value it
  // had then.
  State()->sdkInitialized = true;
  const engine::Ref<AnalyticsManager> self(this);
  sdk::RemoteConfig::Of(GetEngine()).FetchAsync(0.0, [self](const sdk::FetchResult& result) {
    if (AnalyticsManager* manager = self.Get()) manager->FetchEnded(result);
  });
}

void AnalyticsManager::FetchEnded(const sdk::FetchResult& result) {
  if (result.completed) engine::Log::Info("Remote config fetch completed");
  sdk::RemoteConfig& remote = sdk::RemoteConfig::Of(GetEngine());
  // The stored fetch status decides, not `result.completed`, which only adds a log line. On
  // failure `remoteConfigFetchCompleted` stays false.
  if (remote.Info().lastFetchStatus != sdk::LastFetchStatus::Success) {
    ReadEveryRemoteNumber();  // earlier values stay active, for the rest of the run
    return;
  }
  const engine::Ref<AnalyticsManager> self(this);
  remote.ActivateAsync([self](bool /*changed*/) {
    if (AnalyticsManager* manager = self.Get()) manager->Activated();
  });
}

void AnalyticsManager::Activated() {
  const auto fetchTime = sdk::RemoteConfig::Of(GetEngine()).Info().fetchTime;
  engine::Log::Info("Remote data loaded and ready: last fetch time " + sdk::TraceFile::LocalText(fetchTime));
  remoteConfigFetchCompleted = true;
  ReadEveryRemoteNumber();
}

// Each number is remembered at its first read, and most are first read during a match:
// they are all read once the run's one fetch has settled which values are active.
void AnalyticsManager::ReadEveryRemoteNumber() {
  // The answers are dropped; the calls serve to fill the caches. Keys already remembered are left
  // unchanged.
  for (const RemoteKey<std::int64_t>& key : RemoteKeys::ALL_WHOLE) GetRemoteValue(key);
  for (const RemoteKey<double>& key : RemoteKeys::ALL_REAL) GetRemoteValue(key);
}

// The two queues advance independently: with three events and one exception waiting, the first
// frame sends one of each and the next two send the remaining events.
void AnalyticsManager::Frame() {
  RunState* state = State();
  if (!state->sdkInitialized) return;
  SendNextEvent(*state);
  SendNextError(*state);
}

void AnalyticsManager::SendNextEvent(RunState& state) {
  if (state.logQueue.empty()) return;
  // Taken off the queue before sending, so an event the package rejects with an exception is
  // logged and dropped, and cannot hold up those behind it.
  RunState::QueuedEvent event = std::move(state.logQueue.front());
  state.logQueue.erase(state.logQueue.begin());  // a short queue: moving the rest up costs little
  try {
    std::vector<sdk::EventParameter>& parameters = state.sending;
    parameters.clear();
    // Moves names and values out of the event, which leaves its list with emptied entries to clear
    // below.
    for (AnalyticsParameter& p : event.parameters)
      std::visit([&](auto& v) { parameters.push_back({std::move(p.name), std::move(v)}); }, p.value);
    sdk::AnalyticsSdk::Of(GetEngine()).LogEvent(event.name, parameters);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "analytics event " + event.name);
  }
  // The list's room is kept for a later event logged mid-match.
  event.parameters.clear();
  // Staying within the reserved capacity means this `push_back` never reallocates; a surplus list
  // is freed with the event. Lists from `LogEvent` join the pool as well.
  if (state.spareLists.size() < state.spareLists.capacity()) state.spareLists.push_back(std::move(event.parameters));
}

void AnalyticsManager::SendNextError(RunState& state) {
  if (state.errorQueue.empty()) return;
  RunState::QueuedError error = std::move(state.errorQueue.front());
  // As with events, a report that fails to send is not queued again.
  state.errorQueue.pop_front();
  try {
    sdk::CrashReports::Of(GetEngine()).RecordException(error.type, error.message);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "crash report");
  }
}
