#pragma once

#include "engine/core/subsystem.hpp"
#include "framework/i_saveable.hpp"
#include "framework/save_file.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace Quilnar {

class BaoMat;

/// What the save store keeps for one run of the game: the live record of each type,
/// the enciphered bytes read or written per record key, the in-memory sequence table
/// and this device's tag, the cipher, and the record files refused this run (their
/// copies are kept before they are replaced). It lives with the engine, so a new run
/// (and every test's fresh engine) starts clean. Main thread only.
class LocalDataState : public engine::Subsystem {
 public:
  explicit LocalDataState(engine::Engine& engine);
  ~LocalDataState() override;

  /// The state of `engine`'s save store, made on first use.
  static LocalDataState& Of(engine::Engine& engine);
  static LocalDataState& Current();

  engine::Engine& GetEngine() const { return *engine; }

  /// The cipher, built from the build settings on first use (throws engine::BuildSettingsError).
  BaoMat& Cipher();

  /// The live record of type R, or nullptr before the first load.
  template <class R>
  R* FindLive() const {
    const auto it = live.find(std::type_index(typeid(R)));
    return it == live.end() ? nullptr : static_cast<R*>(it->second.get());
  }
  /// Makes `record` the live record of type R (the first time only; later changes assign into it).
  template <class R>
  R& AdoptLive(std::unique_ptr<R> record) {
    R& ref = *record;
    live[std::type_index(typeid(R))] = std::move(record);
    return ref;
  }

  /// Enciphered bytes last read from or written to each record key's file this run.
  std::map<std::string, std::string>& Bytes() { return bytes; }

  /// Files refused this run; a copy of each is kept before the next write replaces it.
  void MarkRefused(const std::filesystem::path& file) { refused.insert(file); }
  bool IsRefused(const std::filesystem::path& file) const { return refused.count(file) > 0; }
  /// Forgets the mark, once the refused file has been kept aside.
  void ClearRefused(const std::filesystem::path& file) { refused.erase(file); }

  /// Integrity-check state (see DataChecker): set up on first use.
  struct Sequences {
    bool ready = false;
    std::string myDuid;
    std::filesystem::path sequenceFilePath;
    std::vector<std::pair<std::string, std::int64_t>> seqDic;  // in insertion order
    bool fileBehind = false;  // the last write of the sequence file failed: it holds older numbers
  };
  Sequences& SequenceState() { return sequences; }

  /// Tests only: called before every step of every save-file write.
  void SetWriteHook(WriteHook hook) { writeHook = std::move(hook); }
  const WriteHook& GetWriteHook() const { return writeHook; }

 private:
  engine::Engine* engine;
  std::unique_ptr<BaoMat> cipher;
  std::unordered_map<std::type_index, std::unique_ptr<ISaveable>> live;
  std::map<std::string, std::string> bytes;
  std::set<std::filesystem::path> refused;
  Sequences sequences;
  WriteHook writeHook;
};

}  // namespace Quilnar
