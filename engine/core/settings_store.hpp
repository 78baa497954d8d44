#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The small key-value settings store: integers, floats and strings under text keys,
/// kept in one JSON file in the data folder. Every change is written through at once
/// (atomically), so nothing set is lost to a crash. A damaged file is logged (naming
/// the file and what is wrong) and kept aside as "<file>.damaged"; its good entries are
/// kept, and a file that is not JSON at all is read as empty. Floats must be finite.
/// While writes are deferred (during a match, see `Engine::DeferSaves`) changes are kept in
/// memory and written when the deferral ends, on `Flush` and when the store is destroyed.
/// Main thread only.
class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file);

  int ReadInt(const std::string& key, int fallback = 0) const;
  float ReadFloat(const std::string& key, float fallback = 0.0f) const;
  std::string ReadText(const std::string& key, const std::string& fallback = {}) const;
  void WriteInt(const std::string& key, int value);
  void WriteFloat(const std::string& key, float value);
  void WriteText(const std::string& key, const std::string& value);
  bool Has(const std::string& key) const;
  /// Readies storage for `count` keys not stored yet (names up to `keyLength` characters), so
  /// that their first write, mid-match, takes no new heap storage. Writes nothing and changes
  /// no stored value.
  void ReserveKeys(std::size_t count, std::size_t keyLength);
  void Erase(const std::string& key);
  void EraseAll();
  const std::filesystem::path& File() const { return file; }
  /// While on, changes are not written at once but kept for `Flush`; turning it off flushes.
  void DeferWrites(bool on);
  /// Writes the changes kept back by `DeferWrites`, if any.
  void Flush();
  /// Whether changes are waiting for `Flush`.
  bool HasUnsaved() const { return unsaved; }
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Store(const std::string& key, Value value);
  void Changed();
  void Write();

  std::filesystem::path file;
  std::map<std::string, Value> values;
  std::vector<std::map<std::string, Value>::node_type> spareEntries;  // see ReserveKeys
  bool deferred = false;
  bool unsaved = false;
};

}  // namespace engine
