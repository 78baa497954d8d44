#pragma once

#include "engine/core/subsystem.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace sdk {

/// Where an install came from. Each field is absent when the attribution service does
/// not know it.
struct Attribution {
  std::optional<std::string> network;
  std::optional<std::string> campaign;
  std::optional<std::string> creative;
  std::optional<double> costAmount;
  std::optional<std::string> costCurrency;

  /// The attribution of an install that no campaign brought: network "Organic", nothing else.
  static Attribution Organic();
};

/// The install-attribution package, in test mode. Nothing ever brought this install, so
/// it reports an organic install, once per device: the first run whose `Start` gets an
/// answer remembers it in "attribution.json" in the data folder, and later runs report
/// nothing.
///
/// Settings ("sdk_settings.json"): "attribution.reportSeconds" (real seconds until the
/// report, default 0.5), "attribution.fail" (default false: when true no report comes in
/// this run, as when the service cannot be reached, and a later run tries again).
/// Main thread only.
class InstallAttribution : public engine::Subsystem {
 public:
  static constexpr const char* RECORD_FILE = "attribution.json";
  using Listener = std::function<void(const std::optional<Attribution>&)>;

  static InstallAttribution& Of(engine::Engine& engine);
  explicit InstallAttribution(engine::Engine& engine);

  /// Starts the package. Unless the install was reported in an earlier run, `listener`
  /// gets the attribution on the main thread after the configured delay. A second call in
  /// the same run is ignored with a warning.
  void Start(Listener listener);
  /// True once the install has been reported on this device (in this run or an earlier one).
  bool Reported() const { return reported; }

  void SetFail(bool on) { fail = on; }
  void SetReportSeconds(double seconds) { reportSeconds = seconds; }
  std::filesystem::path RecordFile() const { return dataFolder / RECORD_FILE; }

 private:
  void Report(const Listener& listener);

  engine::Engine& eng;
  std::filesystem::path dataFolder;
  double reportSeconds = 0.5;
  bool fail = false;
  bool started = false;
  bool reported = false;
};

}  // namespace sdk
