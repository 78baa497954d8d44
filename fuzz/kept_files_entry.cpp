#include "engine/core/headless_driver.hpp"
#include "engine/core/settings_store.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "fuzz/scratch_engine.hpp"
#include "sdk/notification_service.hpp"
#include "sdk/remote_config.hpp"

#include <string>

namespace fuzz {
namespace {

// Every value reads without an exception other than the one its type documents.
void ReadEveryValue(const sdk::RemoteConfig& config) {
  for (const std::string& key : config.Keys()) {
    const sdk::RemoteValue value = config.GetValue(key);
    try {
      (void)value.AsBool();
    } catch (const sdk::RemoteValueError&) {
    }
    try {
      (void)value.AsLong();
    } catch (const sdk::RemoteValueError&) {
    }
    try {
      (void)value.AsDouble();
    } catch (const sdk::RemoteValueError&) {
    }
  }
}

ScratchEngine& FreshScratch() {
  static ScratchEngine scratch;
  std::filesystem::remove_all(scratch.Folder());
  std::filesystem::create_directories(scratch.Folder());
  return scratch;
}

}  // namespace

// The input is the server file, then "\n--next--\n" and the kept active file. Promises: the
// kept values load without a fault, a fetch of a damaged server file fails naming the file,
// and what is activated reads back the same after a restart.
void RemoteConfigInput(std::string_view bytes) {
  constexpr const char* TARGET = "remote_config";
  ScratchEngine& scratch = FreshScratch();
  const auto [server, active] = SplitTwo(bytes);
  ScratchEngine::WriteFile(scratch.Folder() / sdk::RemoteConfig::SERVER_FILE, server);
  if (!active.empty()) ScratchEngine::WriteFile(scratch.Folder() / sdk::RemoteConfig::ACTIVE_FILE, active);
  scratch.Restart();
  sdk::RemoteConfig& config = sdk::RemoteConfig::Of(scratch.Engine());
  ReadEveryValue(config);
  config.SetFetchSeconds(0);
  config.SetActivateSeconds(0);
  sdk::FetchResult fetched;
  bool activated = false;
  config.FetchAsync(0, [&](const sdk::FetchResult& r) {
    fetched = r;
    if (r.succeeded) config.ActivateAsync([&](bool) { activated = true; });
  });
  engine::HeadlessDriver(scratch.Engine()).RunFrames(4);
  if (!fetched.succeeded)
    Expect(fetched.error.find(sdk::RemoteConfig::SERVER_FILE) != std::string::npos, TARGET,
           "a failed fetch does not name the server file: " + fetched.error);
  if (!activated) return;
  ReadEveryValue(config);
  const auto keys = config.Keys();
  scratch.Restart();
  Expect(sdk::RemoteConfig::Of(scratch.Engine()).Keys() == keys, TARGET,
         "the activated values were not kept across a restart");
}

// The input is the kept notifications file. Promises: it loads without a fault, and what
// was loaded is kept across the next write and a restart.
void NotificationsInput(std::string_view bytes) {
  constexpr const char* TARGET = "notifications";
  ScratchEngine& scratch = FreshScratch();
  ScratchEngine::WriteFile(scratch.Folder() / sdk::NotificationService::FILE_NAME, bytes);
  scratch.Restart();
  sdk::NotificationService& service = sdk::NotificationService::Of(scratch.Engine());
  const std::size_t scheduled = service.Scheduled().size();
  service.CancelAllDelivered();
  scratch.Restart();
  Expect(sdk::NotificationService::Of(scratch.Engine()).Scheduled().size() == scheduled, TARGET,
         "scheduled notifications were lost by the next write");
}

// The input is the settings file. Promises: it loads without a fault, a damaged file is kept
// aside, and a value written reads back after a restart.
void SettingsInput(std::string_view bytes) {
  constexpr const char* TARGET = "settings";
  ScratchEngine& scratch = FreshScratch();
  const auto file = scratch.Folder() / "fuzz-settings.json";
  ScratchEngine::WriteFile(file, bytes);
  {
    engine::SettingsStore store(file);
    store.WriteInt("fuzz.written", 7);
  }
  engine::SettingsStore again(file);
  Expect(again.ReadInt("fuzz.written") == 7, TARGET, "a value written was not read back");
}

}  // namespace fuzz
