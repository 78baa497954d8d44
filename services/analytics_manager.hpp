#pragma once

#include "engine/core/subsystem.hpp"
#include "framework/singleton.hpp"
#include "sdk/analytics_sdk.hpp"
#include "sdk/install_attribution.hpp"
#include "sdk/remote_config.hpp"
#include "services/analytics_parameter.hpp"
#include "services/remote_keys.hpp"

#include <concepts>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The game's one gateway to analytics, remote configuration and crash reports. At start
/// it has the analytics package check its dependencies, then fetches and activates the
/// remote configuration (always from the server); it answers remote lookups with built-in
/// defaults, queues events and sends at most one per frame, and sets user properties
/// (among them the install attribution and the ad revenue totals). Game code never talks
/// to the packages directly.
///
/// The static calls work with or without a manager in the scene; what they share (ready
/// flag, remembered remote values, queues) lives for the run of the engine, which is the
/// game's process. With no engine running they do nothing and lookups return their
/// defaults. Main thread only.
class AnalyticsManager : public Quilnar::Singleton<AnalyticsManager> {
 public:
  /// The user property that carries the number of matches started.
  static constexpr std::string_view PROPERTY_MAX_LEVEL = "ml";

  /// The remote value of `key` as an integer, or `defaultValue`: the default until the
  /// package is ready (nothing is remembered then), and whenever the remote store does not
  /// define the key or its value is not a whole number (logged). The first answer given
  /// while ready is remembered for the rest of the run.
  static std::int64_t GetRemoteValue(std::string_view key, std::int64_t defaultValue);
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t>)
  static std::int64_t GetRemoteValue(std::string_view key, I defaultValue) {
    return GetRemoteValue(key, static_cast<std::int64_t>(defaultValue));
  }
  /// As the integer form, for reals.
  static double GetRemoteValue(std::string_view key, double defaultValue);
  /// The remote text of `key`, or `defaultValue`; never remembered, so a later activation shows.
  static std::string GetRemoteValue(std::string_view key, const std::string& defaultValue);
  static std::string GetRemoteValue(std::string_view key, const char* defaultValue) {
    return GetRemoteValue(key, std::string(defaultValue));
  }
  static std::int64_t GetRemoteValue(const RemoteKey<std::int64_t>& key) { return GetRemoteValue(key.name, key.defaultValue); }
  static double GetRemoteValue(const RemoteKey<double>& key) { return GetRemoteValue(key.name, key.defaultValue); }

  /// Queues an event; it is sent in a later frame, one event per frame, once the package is
  /// ready. Never blocks and never fails.
  static void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
  /// Queues an event as `LogEvent` does (same names, order and value forms), into storage
  /// kept from events sent before: an event of a short name with short parameter names and
  /// texts takes nothing from the heap, so it may be logged mid-match.
  static void LogKnownEvent(std::string_view name, std::initializer_list<AnalyticsField> fields);
  /// Sends a user property at once (even before the package is ready). An error of the
  /// package is logged, never thrown.
  static void SetUserProperty(std::string_view name, std::string_view value);
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  static void SetUserProperty(std::string_view name, I value) {
    SetUserProperty(name, std::to_string(value));
  }
  /// Sends the ad revenue total `value` as the user property `adsType` ("vlr", "vli",
  /// "vlb", "vla"), written by `FormatAmount`. A value that is not a finite number is
  /// logged and not sent.
  static void SetRevenue(std::string_view adsType, double value);
  /// Records an install's attribution as user properties: network "nw", campaign "cp",
  /// creative "cr", cost amount "ca" (only when known, by `FormatAmount`), cost currency
  /// "cc"; absent fields are skipped, and an absent attribution does nothing.
  static void SetMarketingInfo(const std::optional<sdk::Attribution>& attribution);
  /// Queues a caught exception for crash reporting (sent one per frame once ready).
  static void LogException(const std::exception& ex);

  /// True once the analytics package has reported its dependencies available in this run.
  static bool SdkInitialized();
  /// True once this manager's fetched remote values are active.
  bool RemoteConfigFetchCompleted() const { return remoteConfigFetchCompleted; }
  /// The package's dependency status; `UnknownFailure` until the check answers.
  sdk::DependencyStatus DependencyStatus() const { return dependencyStatus; }

  /// "True" or "False": how events carry a bool.
  static std::string TextBool(bool value) { return value ? "True" : "False"; }
  /// `value` with at most five decimals, rounded, no trailing zeros and no point for a
  /// whole number, no grouping, a '.' whatever the locale: 0.1234567 → "0.12346", 3 → "3".
  static std::string FormatAmount(double value);

  /// What the static calls share for the run of one engine (the game's process).
  class RunState : public engine::Subsystem {
   public:
    struct QueuedEvent {
      std::string name;
      std::vector<AnalyticsParameter> parameters;
    };
    struct QueuedError {
      std::string type;
      std::string message;
    };
    bool started = false;
    bool sdkInitialized = false;
    std::map<std::string, std::int64_t, std::less<>> cacheRemoteLong;
    std::map<std::string, double, std::less<>> cacheRemoteDouble;
    RunState();
    /// Waiting events, oldest first; room for `QUEUE_ROOM` taken up front.
    std::vector<QueuedEvent> logQueue;
    std::deque<QueuedError> errorQueue;
    /// Emptied parameter lists of sent events, their room kept for `LogKnownEvent`.
    std::vector<std::vector<AnalyticsParameter>> spareLists;
    static constexpr std::size_t QUEUE_ROOM = 64;
    static constexpr std::size_t SPARE_LISTS = 8;
    static constexpr std::size_t LIST_ROOM = 12;
    /// The parameters of the event being sent, kept between events so that sending one
    /// (mid-match too) takes no new storage for its list.
    std::vector<sdk::EventParameter> sending = std::vector<sdk::EventParameter>(SENDING_ROOM);
    static constexpr std::size_t SENDING_ROOM = 16;
  };
  /// The shared state of the running engine, made on first use; nullptr with no engine.
  static RunState* State();

 protected:
  /// Starts the packages. Throws std::logic_error when a manager already started in this run.
  void Started() override;
  /// Sends at most one queued event and one queued exception.
  void Frame() override;

 private:
  void DependenciesChecked(sdk::DependencyStatus status);
  void FetchEnded(const sdk::FetchResult& result);
  void Activated();
  static void ReadEveryRemoteNumber();
  void SendNextEvent(RunState& state);
  void SendNextError(RunState& state);

  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnknownFailure;
  bool remoteConfigFetchCompleted = false;
};
