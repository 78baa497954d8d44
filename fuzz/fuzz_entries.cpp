/*
 * Holds what the fuzz entries share: a check that throws on a broken promise, the table of named
 * targets, and the splitter for two-file inputs.
 */
#include "fuzz/fuzz_entries.hpp"

#include <string>

namespace fuzz {

void Expect(bool holds, const char* target, const std::string& what) {
  if (!holds) throw BrokenPromise(std::string(target) + ": " + what);
}

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets{
      {"save_store", SaveStoreInput},       {"sheets", SheetsInput},
      {"data_server", DataServerInput},     {"remote_config", RemoteConfigInput},
      {"notifications", NotificationsInput}, {"settings", SettingsInput},
      {"replay_file", ReplayFileInput},
  };
  return targets;
}

std::pair<std::string_view, std::string_view> SplitTwo(std::string_view bytes) {
  constexpr std::string_view SEPARATOR = "\n--next--\n";
  // Only the first separator cuts; later ones stay in the second part. Both views point into the
  // caller's bytes.
  const auto at = bytes.find(SEPARATOR);
  if (at == std::string_view::npos) return {bytes, {}};
  return {bytes.substr(0, at), bytes.substr(at + SEPARATOR.size())};
}

}  // namespace fuzz
