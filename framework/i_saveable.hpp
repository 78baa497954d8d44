#pragma once

namespace Quilnar {

/// Something that writes itself to the save store when asked.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  /// Writes the whole object to its save file. Errors are logged, never thrown.
  virtual void Save() = 0;

 protected:
  ISaveable() = default;
  ISaveable(const ISaveable&) = default;
  ISaveable& operator=(const ISaveable&) = default;
  ISaveable(ISaveable&&) = default;
  ISaveable& operator=(ISaveable&&) = default;
};

}  // namespace Quilnar
