/*
 * Keeps typed settings in a map and mirrors them to one JSON file. The constructor loads the file;
 * after that, reads are answered from memory alone. A change goes through `Changed`, which marks
 * the store unsaved and rewrites the whole file at once, or leaves that to a later `Flush` while
 * writes are deferred. Nodes set aside by `ReserveKeys` let `Store` add new keys without making
 * map nodes.
 */
#include "engine/core/settings_store.hpp"

#include "engine/core/atomic_file.hpp"
#include "engine/core/log.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

namespace engine {

// On disk: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}, so a
// float that happens to be whole stays a float when read back.
SettingsStore::SettingsStore(std::filesystem::path path) : file(std::move(path)) { Load(); }

namespace {

// One stored entry, or nothing when it is not {"int"|"float"|"string": value} of that kind.
std::optional<std::variant<int, float, std::string>> ReadEntry(const nlohmann::json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const std::string& kind = entry.begin().key();
  const nlohmann::json& value = entry.begin().value();
  // Checked as 64 bits before narrowing, so 3000000000 is refused instead of being cut down to
  // some other int.
  if (kind == "int" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
      value.get<std::int64_t>() <= INT32_MAX)
    return value.get<int>();
  // Whole numbers pass too: {"float": 2} reads as 2.0.
  if (kind == "float" && value.is_number() && std::isfinite(value.get<double>())) return value.get<float>();
  if (kind == "string" && value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

}  // namespace

void SettingsStore::Load() {
  const auto text = AtomicFile::Read(file);
  if (!text) return;  // first run
  std::string damage;
  try {
    const auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("the top level is not an object");
    for (const auto& [key, entry] : json.items()) {
      if (auto value = ReadEntry(entry))
        values[key] = std::move(*value);
      else  // one bad entry costs only itself
        damage += (damage.empty() ? "" : ", ") + ("entry \"" + key + "\" is not {\"int\"|\"float\"|\"string\": value}");
    }
  } catch (const std::exception& e) {
    // Drops entries taken in before the throw, so a file that fails as a whole leaves nothing half
    // loaded.
    values.clear();
    damage = e.what();
  }
  if (damage.empty()) return;
  // Done while loading, before a later `Write` puts the surviving values in the file's place. With
  // one bad entry out of three, two stay in `values`, and the next save holds only those.
  const std::filesystem::path aside = AtomicFile::KeepAside(file);
  Log::Error("the settings file " + file.string() + " is damaged (" + damage + "); " +
             (values.empty() ? std::string("starting with empty settings") : std::string("the rest is kept")) +
             ", the old file is kept as " + aside.string());
}

// The stored kind must match, as in the other two readers: a key holding the float 2.0 gives
// `fallback` here, not 2.
int SettingsStore::ReadInt(const std::string& key, int fallback) const {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : fallback;
}

float SettingsStore::ReadFloat(const std::string& key, float fallback) const {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : fallback;
}

std::string SettingsStore::ReadText(const std::string& key, const std::string& fallback) const {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                              : fallback;
}

void SettingsStore::WriteInt(const std::string& key, int value) { Store(key, value); }
void SettingsStore::WriteFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {  // JSON has no NaN or infinity: it would damage the whole file
    Log::Error("settings: \"" + key + "\" cannot be set to " + std::to_string(value) + "; it keeps its value");
    return;
  }
  Store(key, value);
}
void SettingsStore::WriteText(const std::string& key, const std::string& value) { Store(key, value); }
bool SettingsStore::Has(const std::string& key) const { return values.count(key) > 0; }

void SettingsStore::Erase(const std::string& key) {
  // Erasing an absent key changes nothing and so costs no write.
  if (values.erase(key) > 0) Changed();
}

void SettingsStore::EraseAll() {
  values.clear();
  Changed();
}

void SettingsStore::Store(const std::string& key, Value value) {
  auto it = values.find(key);
  // Variants compare kind as well as value: storing int 1 over int 1 writes nothing, while float
  // 1.0 over int 1 counts as a change.
  if (it != values.end() && it->second == value) return;
  if (it != values.end())
    it->second = std::move(value);  // an existing entry is changed in place, without a new node
  else if (!spareEntries.empty()) {
    auto entry = std::move(spareEntries.back());
    spareEntries.pop_back();
    // A key can be altered only while its node is outside a map. Assigning into the reserved
    // string keeps its storage when the new key fits. The insert cannot meet a duplicate, as
    // `find` has just failed.
    entry.key() = key;
    entry.mapped() = std::move(value);
    values.insert(std::move(entry));
  } else {
    values.emplace(key, std::move(value));
  }
  Changed();
}

void SettingsStore::ReserveKeys(std::size_t count, std::size_t keyLength) {
  spareEntries.reserve(spareEntries.size() + count);
  std::map<std::string, Value> made;
  for (std::size_t i = 0; i < count; ++i) {
    // A map node can only be made by a map, so each one is emplaced in `made` under a throwaway
    // key and extracted at once. `Store` overwrites both key and value later. Calls add up: 8 and
    // then 4 leave 12 spare nodes if none were used between.
    auto entry = made.extract(made.emplace(std::to_string(i), Value{}).first);
    entry.key().reserve(keyLength);
    spareEntries.push_back(std::move(entry));
  }
}

// Saves what deferral or a failed write has left unsaved.
SettingsStore::~SettingsStore() { Flush(); }

void SettingsStore::DeferWrites(bool on) {
  deferred = on;
  // Ending deferral writes the gathered changes once, however many there were, and nothing if
  // there were none.
  if (!on) Flush();
}

void SettingsStore::Flush() {
  if (unsaved) Write();
}

void SettingsStore::Changed() {
  // Set before writing, because `Write` is what clears it, and only on success.
  unsaved = true;
  if (!deferred) Write();
}

void SettingsStore::Write() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // The outer braces make each entry an object, {"int": 5}, the shape `ReadEntry` expects; a
    // single pair of braces would give the array ["int", 5].
    if (std::holds_alternative<int>(value))
      json[key] = {{"int", std::get<int>(value)}};
    else if (std::holds_alternative<float>(value))
      json[key] = {{"float", std::get<float>(value)}};
    else
      json[key] = {{"string", std::get<std::string>(value)}};
  }
  unsaved = !AtomicFile::Write(file, json.dump(1));  // a failed write is tried again on the next change
}

}  // namespace engine
