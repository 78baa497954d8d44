#pragma once

#include "engine/core/subsystem.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace sdk {

/// How the platform stand-ins behave in this run: answer delays, provoked failures and
/// the answers a player would give. Read once from "sdk_settings.json" in the data
/// folder, one section per stand-in, e.g.
///
///   { "analytics": { "dependencyStatus": "Missing" },
///     "notifications": { "permission": "denied", "permissionSeconds": 0.5 } }
///
/// Every key is optional; each stand-in documents its keys and their defaults. A missing
/// file means every default. A damaged file, or a key of the wrong type, is logged as an
/// error naming the file and the key, and the default is used. Tests may also call the
/// stand-ins' own setters, which win over the file.
class SdkSettings : public engine::Subsystem {
 public:
  static constexpr const char* FILE_NAME = "sdk_settings.json";

  /// The settings of `engine`, read from its data folder on first use.
  static SdkSettings& Of(engine::Engine& engine);
  explicit SdkSettings(std::filesystem::path file);

  /// The number at the dotted `key` ("remoteConfig.fetchSeconds"), or `fallback`.
  double Number(std::string_view key, double fallback) const;
  bool Flag(std::string_view key, bool fallback) const;
  std::string Text(std::string_view key, const std::string& fallback) const;
  /// Logs an error naming the file and `key`: for a value of the right type that the
  /// stand-in cannot use (an unknown status name).
  void ReportBadValue(std::string_view key, std::string_view why) const;
  const std::filesystem::path& File() const { return file; }

 private:
  const nlohmann::ordered_json* Find(std::string_view key) const;
  void ReportWrongType(std::string_view key, std::string_view expected) const;

  std::filesystem::path file;
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
};

}  // namespace sdk
