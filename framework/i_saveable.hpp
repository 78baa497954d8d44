#pragma once

#include <string>
#include <utility>

namespace Quilnar {

/// How a save ended. It reads as true once the record's file holds the new values; otherwise
/// `error` says what failed, and the values live on in memory only, so a later save can
/// still write them.
struct SaveResult {
  bool saved = false;
  std::string error;
  /// The values were kept in memory to be written when the engine's save deferral ends
  /// (`engine::Engine::DeferSaves`); `saved` is false until then.
  bool deferred = false;

  explicit operator bool() const { return saved; }
  static SaveResult Saved() { return {true, {}, false}; }
  static SaveResult Failed(std::string why) { return {false, std::move(why), false}; }
  static SaveResult Deferred() { return {false, {}, true}; }
};

/// Something that writes itself to the save store when asked.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  /// Writes the whole object to its save file. Errors are logged, never thrown; the
  /// result tells a caller that must know (a tool that answers "saved") whether it was.
  virtual SaveResult Save() = 0;

 protected:
  ISaveable() = default;
  ISaveable(const ISaveable&) = default;
  ISaveable& operator=(const ISaveable&) = default;
  ISaveable(ISaveable&&) = default;
  ISaveable& operator=(ISaveable&&) = default;
};

}  // namespace Quilnar
