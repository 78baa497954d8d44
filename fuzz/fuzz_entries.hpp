#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

/// A parser broke a promise it makes for any input (a fault to mend, not a refused input).
class BrokenPromise : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Throws BrokenPromise with `what` unless `holds`.
void Expect(bool holds, const char* target, const std::string& what);

/// One parser under fuzzing: `run` takes any bytes, returns normally when the parser kept
/// its promises (a bad input refused with a clear message is fine), and throws
/// BrokenPromise (or lets an unexpected exception out) when it did not.
struct Target {
  const char* name;
  void (*run)(std::string_view bytes);
};

/// Every target, by the name of its corpus folder (fuzz/corpus/<name>).
const std::vector<Target>& Targets();

/// The save store: a record file and the sequence file, made from the input (see save_store_entry.cpp).
void SaveStoreInput(std::string_view bytes);
/// The sheet loader: the input as the config asset, read and built into tables.
void SheetsInput(std::string_view bytes);
/// The developer data server: the input as the bytes of one connection, read and answered.
void DataServerInput(std::string_view bytes);
/// The remote configuration's server and kept active files.
void RemoteConfigInput(std::string_view bytes);
/// The notification service's kept file.
void NotificationsInput(std::string_view bytes);
/// The settings store's file.
void SettingsInput(std::string_view bytes);
/// The replay file reader: the input as a replay file, read, written back and its kept files restored.
void ReplayFileInput(std::string_view bytes);

/// Splits `bytes` at the first "\n--next--\n" (the second part empty when there is none),
/// so one input can hold two files.
std::pair<std::string_view, std::string_view> SplitTwo(std::string_view bytes);

}  // namespace fuzz
