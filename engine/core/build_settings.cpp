/*
 * Loads a JSON settings file into an object with typed getters, and picks the folder that shipped
 * data is read from. `Load` reads and parses the text, then `FromJson` checks the top level and
 * keeps the tree with its origin, which `Fail` puts at the front of its messages. The typed
 * getters go through `At`, which throws on a missing key, then check the type before converting.
 * `Resolve` stands apart and tries its sources in a fixed order.
 */
#include "engine/core/build_settings.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/dotted_key.hpp"

#include <cstdlib>
#include <system_error>

#ifndef CUBETRAIN_SOURCE_ASSETS
#define CUBETRAIN_SOURCE_ASSETS ""
#endif

namespace engine {

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
  const auto text = AtomicFile::Read(file);
  if (!text) throw BuildSettingsError("the build settings file " + file.string() + " is missing or unreadable");
  try {
    // `FromJson` runs inside the try, but its own error is no `parse_error`, so it passes through
    // with its message unchanged.
    return FromJson(nlohmann::json::parse(*text), file.string());
  } catch (const nlohmann::json::parse_error& e) {
    throw BuildSettingsError("the build settings file " + file.string() + " is not valid JSON: " + e.what());
  }
}

BuildSettings BuildSettings::FromJson(nlohmann::json json, std::string origin) {
  if (!json.is_object()) throw BuildSettingsError(origin + ": the top level must be a JSON object");
  BuildSettings settings;
  settings.root = std::move(json);
  settings.origin = std::move(origin);
  return settings;
}

const nlohmann::json* BuildSettings::Find(std::string_view key) const { return DottedKey::Find(root, key); }

void BuildSettings::Fail(std::string_view key, std::string_view what) const {
  throw BuildSettingsError(origin + ": \"" + std::string(key) + "\" " + std::string(what));
}

bool BuildSettings::Has(std::string_view key) const { return Find(key) != nullptr; }

const nlohmann::json& BuildSettings::At(std::string_view key) const {
  const nlohmann::json* node = Find(key);
  if (!node) Fail(key, "is missing");
  return *node;
}

std::string BuildSettings::String(std::string_view key) const {
  const nlohmann::json& node = At(key);
  if (!node.is_string()) Fail(key, "must be a text");
  return node.get<std::string>();
}

int BuildSettings::Int(std::string_view key) const {
  const nlohmann::json& node = At(key);
  // A value written as 4.0 is parsed as floating point and refused; 4 passes.
  if (!node.is_number_integer()) Fail(key, "must be a whole number");
  return node.get<int>();
}

bool BuildSettings::Bool(std::string_view key) const {
  const nlohmann::json& node = At(key);
  if (!node.is_boolean()) Fail(key, "must be true or false");
  return node.get<bool>();
}

std::vector<int> BuildSettings::IntList(std::string_view key) const {
  const nlohmann::json& node = At(key);
  if (!node.is_array()) Fail(key, "must be a list of whole numbers");
  std::vector<int> out;
  for (const auto& item : node) {
    if (!item.is_number_integer()) Fail(key, "must be a list of whole numbers");
    out.push_back(item.get<int>());
  }
  return out;
}

std::filesystem::path AssetFolder::Resolve(const std::filesystem::path& override) {
  std::error_code error;
  // With an error code passed in, a path that cannot be examined gives false instead of a throw.
  auto usable = [&](const std::filesystem::path& p) {
    return !p.empty() && std::filesystem::is_directory(p, error);
  };
  // A folder asked for by name must exist: falling through to the next source would quietly load
  // other data.
  if (!override.empty()) {
    if (usable(override)) return override;
    throw std::runtime_error("the asset folder " + override.string() + " does not exist");
  }
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("CUBETRAIN_ASSETS"); env && *env) {
    if (usable(env)) return env;
    throw std::runtime_error(std::string("CUBETRAIN_ASSETS names ") + env + ", which is not a folder");
  }
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // For /opt/game/bin/app this tries /opt/game/bin/data, then /opt/game/data; the settings file
    // must be inside, so an unrelated folder named data is passed over.
    for (const auto& candidate : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
      if (usable(candidate) && std::filesystem::exists(candidate / BuildSettings::FILE_NAME, error)) return candidate;
  }
  if (usable(CUBETRAIN_SOURCE_ASSETS)) return CUBETRAIN_SOURCE_ASSETS;
  throw std::runtime_error("no asset folder found; set CUBETRAIN_ASSETS to the game's data folder");
}

}  // namespace engine
