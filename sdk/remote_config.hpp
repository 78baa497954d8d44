#pragma once

#include "engine/core/subsystem.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

/// Where a configuration value came from.
enum class ValueSource {
  Static = 0,   ///< neither fetched nor given a default: the zero value of each type
  Default = 1,  ///< the in-app default set with `RemoteConfig::SetDefaults`
  Remote = 2,   ///< fetched and activated
};

std::string_view ValueSourceName(ValueSource source);

/// A configuration value that does not convert to the type asked for; the message names
/// the key and the value.
class RemoteValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One configuration value: its text as stored and where it came from, with typed readings.
class RemoteValue {
 public:
  RemoteValue(std::string key, std::string text, ValueSource source);

  ValueSource Source() const { return source; }
  const std::string& Key() const { return key; }
  /// The text as stored ("" for a static value).
  const std::string& AsString() const { return text; }
  /// "true"/"false", "1"/"0", "yes"/"no", "on"/"off" in any case. Throws `RemoteValueError`
  /// for another text (a static value reads false).
  bool AsBool() const;
  /// A decimal integer, the whole text. Throws `RemoteValueError` otherwise (static: 0).
  std::int64_t AsLong() const;
  /// A finite decimal number, the whole text. Throws `RemoteValueError` otherwise (static: 0).
  double AsDouble() const;

 private:
  [[noreturn]] void Refuse(std::string_view expected) const;
  std::string key;
  std::string text;
  ValueSource source;
};

/// How the latest fetch went.
enum class LastFetchStatus { NoFetchYet = 0, Success = 1, Failure = 2 };

/// What the package knows about its fetches.
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  /// When the values fetched last were fetched (kept across runs); the epoch when never.
  std::chrono::system_clock::time_point fetchTime{};
  /// Why the latest fetch failed; empty otherwise.
  std::string lastFetchError;
};

/// The end of a fetch, as the fetch's callback sees it.
struct FetchResult {
  /// The fetch ran to its end (it may still have failed: see `succeeded`).
  bool completed = true;
  bool succeeded = false;
  /// Why it failed, naming the file when the file was the cause; empty on success.
  std::string error;
};

/// The remote-configuration package, in test mode. Its "server" is the file
/// "remote_config.json" in the data folder: one JSON object of key → value (texts,
/// numbers and true/false; anything else is kept as its JSON text), read when a fetch
/// answers. A missing file is a failed fetch; so is a damaged one, with an error naming
/// the file. Activated values are kept in "analytics/remote_config_active.json" and are
/// active again in later runs until a newer fetch is activated, as on a phone.
///
/// Settings ("sdk_settings.json"): "remoteConfig.fetchSeconds" (default 0.3),
/// "remoteConfig.activateSeconds" (default 0.05), "remoteConfig.failFetch" (default
/// false: when true every fetch fails). Main thread only.
class RemoteConfig : public engine::Subsystem {
 public:
  static constexpr const char* SERVER_FILE = "remote_config.json";
  static constexpr const char* ACTIVE_FILE = "analytics/remote_config_active.json";

  /// The package of `engine`, set up on first use (with the values active from earlier runs).
  static RemoteConfig& Of(engine::Engine& engine);
  explicit RemoteConfig(engine::Engine& engine);

  /// The in-app defaults, replacing earlier ones; their source reads `Default`.
  void SetDefaults(std::map<std::string, std::string> defaults);
  /// Fetches the server's values (not yet active). With a cache expiration above 0 a
  /// fetch younger than that many seconds in this run is answered from it without asking
  /// the server; 0 always asks. `done` runs on the main thread after the configured delay.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> done);
  /// Makes the values of the latest successful fetch active and keeps them in the data
  /// folder. `done(true)` when that changed the active set, `done(false)` when there was
  /// nothing new to activate.
  void ActivateAsync(std::function<void(bool)> done);

  /// The active value of `key`: remote, else in-app default, else static.
  RemoteValue GetValue(std::string_view key) const;
  ConfigInfo Info() const { return info; }
  /// Keys of the active remote values.
  std::vector<std::string> Keys() const;

  void SetFetchSeconds(double seconds) { fetchSeconds = seconds; }
  void SetActivateSeconds(double seconds) { activateSeconds = seconds; }
  /// When on, every fetch fails (as with no connection).
  void SetFailFetch(bool on) { failFetch = on; }

  std::filesystem::path ServerFile() const { return dataFolder / SERVER_FILE; }
  std::filesystem::path ActiveFile() const { return dataFolder / ACTIVE_FILE; }

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  FetchResult FetchNow(double cacheExpirationSeconds);
  std::optional<Values> ReadServer(std::string& error) const;
  void LoadActive();
  void StoreActive() const;

  engine::Engine& eng;
  std::filesystem::path dataFolder;
  Values active;
  Values defaults;
  std::optional<Values> fetched;  // the latest successful fetch, until activated
  bool fetchedActivated = false;
  double fetchedAtRealTime = 0.0;
  std::chrono::system_clock::time_point activeFetchTime{};
  ConfigInfo info;
  double fetchSeconds = 0.3;
  double activateSeconds = 0.05;
  bool failFetch = false;
};

}  // namespace sdk
