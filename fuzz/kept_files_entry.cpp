#include "engine/core/headless_driver.hpp"
#include "engine/core/settings_store.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "fuzz/scratch_engine.hpp"
#include "sdk/notification_service.hpp"
#include "sdk/remote_config.hpp"
#include "sdk/sdk_scheduler.hpp"

#include <string>
#include <vector>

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

// One engine for every input, its data folder emptied first. A service made anew on it
// loads its files as it does when the game starts again; starting the engine itself again
// costs far more than the service and adds nothing to what is checked.
ScratchEngine& FreshScratch() {
  static ScratchEngine scratch;
  std::filesystem::remove_all(scratch.Folder());
  std::filesystem::create_directories(scratch.Folder());
  return scratch;
}

// Runs frames until the package's answers have all come (a few frames at most), so none is
// left to reach a service after it is gone.
void RunUntilAnswered(engine::Engine& engine, const char* target) {
  const sdk::SdkScheduler& scheduler = sdk::SdkScheduler::Of(engine);
  engine::HeadlessDriver driver(engine);
  for (int frame = 0; frame < 16 && scheduler.PendingCount() > 0; ++frame) driver.RunFrames(1);
  Expect(scheduler.PendingCount() == 0, target, "an answer with no delay did not come in 16 frames");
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
  std::vector<std::string> keys;
  {
    sdk::RemoteConfig config(scratch.Engine());
    ReadEveryValue(config);
    config.SetFetchSeconds(0);
    config.SetActivateSeconds(0);
    sdk::FetchResult fetched;
    bool activated = false;
    config.FetchAsync(0, [&](const sdk::FetchResult& r) {
      fetched = r;
      if (r.succeeded) config.ActivateAsync([&](bool) { activated = true; });
    });
    RunUntilAnswered(scratch.Engine(), TARGET);
    if (!fetched.succeeded)
      Expect(fetched.error.find(sdk::RemoteConfig::SERVER_FILE) != std::string::npos, TARGET,
             "a failed fetch does not name the server file: " + fetched.error);
    if (!activated) return;
    ReadEveryValue(config);
    keys = config.Keys();
  }
  Expect(sdk::RemoteConfig(scratch.Engine()).Keys() == keys, TARGET,
         "the activated values were not kept across a restart");
}

// The input is the kept notifications file. Promises: it loads without a fault, and what
// was loaded is kept across the next write and a restart.
void NotificationsInput(std::string_view bytes) {
  constexpr const char* TARGET = "notifications";
  ScratchEngine& scratch = FreshScratch();
  ScratchEngine::WriteFile(scratch.Folder() / sdk::NotificationService::FILE_NAME, bytes);
  std::size_t scheduled = 0;
  {
    sdk::NotificationService service(scratch.Engine());
    scheduled = service.Scheduled().size();
    service.CancelAllDelivered();
  }
  Expect(sdk::NotificationService(scratch.Engine()).Scheduled().size() == scheduled, TARGET,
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
