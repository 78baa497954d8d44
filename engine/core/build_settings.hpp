#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A fault in the build settings file; the message names the file and the key.
class BuildSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Read-only settings fixed per build (hosts of web look-ups, cipher material, the
/// developer name, SDK keys): the JSON file "build_settings.json" shipped in the
/// asset folder. Keys are paths of object members joined by dots ("save.keyFactor").
/// Every getter throws `BuildSettingsError` naming the file and the key when the key
/// is missing or of the wrong type, so a bad build is caught at start-up.
class BuildSettings {
 public:
  static constexpr const char* FILE_NAME = "build_settings.json";

  BuildSettings() = default;
  /// Reads `file`; throws `BuildSettingsError` when it is missing or not a JSON object.
  static BuildSettings Load(const std::filesystem::path& file);
  static BuildSettings FromJson(nlohmann::json json, std::string origin = "build settings");

  std::string String(std::string_view key) const;
  int Int(std::string_view key) const;
  bool Bool(std::string_view key) const;
  std::vector<int> IntList(std::string_view key) const;
  bool Has(std::string_view key) const;
  const nlohmann::json& At(std::string_view key) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

  nlohmann::json root = nlohmann::json::object();
  std::string origin;
};

/// Where the shipped data assets live (config sheets, build settings, ranking board):
/// `override` when given, else $CUBETRAIN_ASSETS, else "data" beside the executable's
/// folder, else the source tree's data folder. Throws std::runtime_error when none exists.
class AssetFolder {
 public:
  static std::filesystem::path Resolve(const std::filesystem::path& override = {});
};

}  // namespace engine
