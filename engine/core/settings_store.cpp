#include "engine/core/settings_store.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/log.hpp"

#include <nlohmann/json.hpp>

#include <system_error>

namespace engine {

// On disk: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}, so a
// float that happens to be whole stays a float when read back.
SettingsStore::SettingsStore(std::filesystem::path path) : file(std::move(path)) { Load(); }

void SettingsStore::Load() {
  const auto text = AtomicFile::Read(file);
  if (!text) return;  // first run
  try {
    const auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("the top level is not an object");
    for (const auto& [key, entry] : json.items()) {
      if (!entry.is_object() || entry.size() != 1)
        throw std::runtime_error("entry \"" + key + "\" is not {\"int\"|\"float\"|\"string\": value}");
      const std::string& kind = entry.begin().key();
      const nlohmann::json& value = entry.begin().value();
      if (kind == "int" && value.is_number_integer())
        values[key] = value.get<int>();
      else if (kind == "float" && value.is_number())
        values[key] = value.get<float>();
      else if (kind == "string" && value.is_string())
        values[key] = value.get<std::string>();
      else
        throw std::runtime_error("entry \"" + key + "\" has a bad kind or value");
    }
  } catch (const std::exception& e) {
    values.clear();
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code ignored;
    std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ignored);
    Log::Error("the settings file " + file.string() + " is damaged (" + e.what() +
               "); starting with empty settings, the old file is kept as " + aside.string());
  }
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                              : fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) { Store(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Store(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Store(key, value); }
bool SettingsStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  if (values.erase(key) > 0) Write();
}

void SettingsStore::DeleteAll() {
  values.clear();
  Write();
}

void SettingsStore::Store(const std::string& key, Value value) {
  auto it = values.find(key);
  if (it != values.end() && it->second == value) return;
  values[key] = std::move(value);
  Write();
}

void SettingsStore::Write() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (std::holds_alternative<int>(value))
      json[key] = {{"int", std::get<int>(value)}};
    else if (std::holds_alternative<float>(value))
      json[key] = {{"float", std::get<float>(value)}};
    else
      json[key] = {{"string", std::get<std::string>(value)}};
  }
  AtomicFile::Write(file, json.dump(1));
}

}  // namespace engine
