/*
 * Starts the authored match scene under different profile names and device memory sizes, then
 * checks what start-up chose: frame rate and quality, service links, the developer console and the
 * data server's port. Boot saves the profile before it builds the scene, so the outcome follows
 * from the name and memory size passed in. Tests read results through the scene, the engine and
 * the UserData cache, and call UserData::Load() where a change must also have been saved. The port
 * tests need no scene; they rewrite the build settings in a temporary asset folder and restart the
 * engine on it.
 */
#include "config/serializable_set.hpp"
#include "content/developer_tools.hpp"
#include "content/match_scene.hpp"
#include "engine/core/build_settings.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/text_input.hpp"
#include "framework/base_data_stream_server.hpp"
#include "framework/developer_console.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "engine/render/camera.hpp"
#include "match/camera_manager.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"
#include "sdk/notification_service.hpp"
#include "services/audio_manager.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>

namespace {

// The game started as on a phone, with a profile of a given name on a device of a given
// memory size.
class StartUpTest : public test::EngineFixture {
 protected:
  // Booting under an ordinary name leaves the log off, and that switch is shared by the whole
  // process, so it is turned back on for the tests that follow.
  ~StartUpTest() override { engine::Log::SetEnabled(true); }

  // The order matters: the memory size goes into the definition before Restart, and the profile is
  // saved before the scene is built. A test that boots more than once resets `scene` first, so
  // that no old scene outlives the engine it was built on.
  void Boot(const std::string& name, int memoryMb = 4096) {
    definition.device.memoryMbOverride = memoryMb;
    Restart();
    UserData& saved = UserData::Load();
    saved.name = name;
    saved.Save();
    auto sheets = std::make_shared<SerializableSet>(SerializableSet::Load(test::SourceDir() / SerializableSet::ASSET_PATH));
    scene = std::make_unique<MatchScene>(BuildMatchScene(Scene(), sheets));
    RunFrames(2);
  }

  // Matches a part of a line, so callers can leave out whatever surrounds the message. The console
  // is dereferenced unchecked; assert that it exists before calling this.
  bool ConsoleSays(const std::string& fragment) const {
    const auto& lines = scene->game.DebugConsole()->Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }

  // Being a member of the derived fixture, it is destroyed before the members of the base fixture.
  std::unique_ptr<MatchScene> scene;
};

// The sizes bracket two separate limits: frame rate and quality change between 1024 and 2048 MB,
// the basic camera is given up between 6144 and 8192 MB. The exact limits are not pinned.
TEST_F(StartUpTest, FrameRateAndQualityFollowTheDevicesMemory) {
  const struct {
    int memoryMb, frameRate;
    bool lowQuality, basicGameCam;
  } cases[] = {{1024, 30, true, true}, {2048, 60, false, true}, {6144, 60, false, true}, {8192, 60, false, false}};
  for (const auto& c : cases) {
    scene.reset();
    Boot("Player1", c.memoryMb);
    EXPECT_EQ(Clock().TargetFrameRate(), c.frameRate) << c.memoryMb;
    // Level 0 is what counts as low quality here; only the 1024 MB case expects it.
    EXPECT_EQ(Engine().GetDevice().QualityLevel() == 0, c.lowQuality) << c.memoryMb;
    EXPECT_EQ(scene->cameras.useBasicGameCam, c.basicGameCam) << c.memoryMb;
  }
}

TEST_F(StartUpTest, TheServicesStartAfterTheSheetsAndProfileWithTheirLinksWired) {
  Boot("Player1");
  // Copied before Load is called, so the comparison keeps the cached count even if loading
  // refreshes the cache.
  const int launches = UserData::Cache().openAppCount;
  EXPECT_EQ(UserData::Load().openAppCount, launches) << "the launch is counted and saved";
  // The reminders come from the sheets: had the notification manager started before them,
  // it would have cancelled every reminder and scheduled none.
  for (int i = 0; i < 300 && sdk::NotificationService::Of(Engine()).Scheduled().empty(); ++i) RunFrames(1);
  // The wait above stops at the first reminder or after 300 frames, so a failure here means none
  // came in that time.
  EXPECT_FALSE(sdk::NotificationService::Of(Engine()).Scheduled().empty());
  EXPECT_TRUE(UserData::Hooks().LogEvent) << "the profile's events reach analytics";
  // A callback that was never set cannot be called, so the test stops here rather than in the
  // loop.
  ASSERT_TRUE(scene->audio.IsEventMatch);
  // Event stands between two other modes, so the answer must switch on and off again: the callback
  // has to read the current mode, not one captured at start-up.
  for (GameMode mode : {GameMode::Hunting, GameMode::Event, GameMode::Survival}) {
    scene->game.SetGameMode(mode);
    EXPECT_EQ(scene->audio.IsEventMatch(), mode == GameMode::Event) << GameModeName(mode);
  }
}

TEST_F(StartUpTest, TheDeveloperNameOpensTheConsoleWhoseCoinCommandPaysAndSaves) {
  Boot(Quilnar::HoTroAnGian::TEN_AN_GIAN());
  EXPECT_TRUE(Quilnar::HoTroAnGian::IsActive());
  EXPECT_TRUE(engine::Log::IsEnabled());
  Quilnar::DeveloperConsole* console = scene->game.DebugConsole();
  ASSERT_NE(console, nullptr);
  // The save-data server goes with the console.
  EXPECT_NE(console->Object().Find<Quilnar::BaseDataStreamServer>(), nullptr);
  ASSERT_NE(console->FindCommand("coin"), nullptr);
  EXPECT_EQ(console->FindCommand("coin")->description, "Add coin");

  // The payout is checked as a difference, so the test does not depend on the coins a new profile
  // starts with.
  const std::int64_t before = UserData::Cache().coin;
  EXPECT_TRUE(console->Execute("coin 500"));
  EXPECT_EQ(UserData::Cache().coin, before + 500);
  EXPECT_EQ(UserData::Load().coin, before + 500) << "the grant is saved";

  // Bad lines change nothing and say why on the console.
  EXPECT_FALSE(console->Execute("coin lots"));
  EXPECT_FALSE(console->Execute("coin"));
  EXPECT_FALSE(console->Execute("coin 1 2"));
  EXPECT_FALSE(console->Execute("money 5"));
  EXPECT_FALSE(console->Execute("   "));
  RunFrames(1);
  EXPECT_EQ(UserData::Cache().coin, before + 500);
  EXPECT_TRUE(ConsoleSays("\"lots\" is not a whole number"));
  EXPECT_TRUE(ConsoleSays("takes 1 argument(s), got 0"));
  EXPECT_TRUE(ConsoleSays("Unknown command \"money\""));
  EXPECT_LE(console->Lines().size(), Quilnar::DeveloperConsole::MAX_LINES);
}

// Escape and Return both end an edit, but only Return may run the line. The coin balance tells
// which of them did.
TEST_F(StartUpTest, ALineTypedIntoTheConsoleRunsOnReturnOnly) {
  Boot(Quilnar::HoTroAnGian::TEN_AN_GIAN());
  Quilnar::DeveloperConsole* console = scene->game.DebugConsole();
  ASSERT_NE(console, nullptr);
  engine::TextInput* box = console->Input();
  ASSERT_NE(box, nullptr);
  engine::InputQueue& queue = engine::InputSystem::Of(Engine()).Queue();
  const std::int64_t before = UserData::Cache().coin;

  box->Focus();
  queue.Type("coin 7");
  queue.PressKey(engine::Key::Escape);  // ends the edit without running it
  RunFrames(3);
  EXPECT_EQ(UserData::Cache().coin, before);

  // Nothing is typed again: the text kept after Escape is still in the box, so Return alone runs
  // "coin 7" and adds 7.
  box->Focus();
  queue.PressKey(engine::Key::Return);
  RunFrames(3);
  EXPECT_EQ(UserData::Cache().coin, before + 7);
  EXPECT_TRUE(box->Value().empty());
  EXPECT_TRUE(ConsoleSays("> coin 7"));
}

TEST_F(StartUpTest, AnotherNameGetsNoConsoleNoLogAndNoCoins) {
  Boot("q7rw!2mz");  // the developer name in the wrong case
  EXPECT_FALSE(Quilnar::HoTroAnGian::IsActive());
  EXPECT_FALSE(engine::Log::IsEnabled());
  EXPECT_EQ(scene->game.DebugConsole(), nullptr);
  const std::int64_t before = UserData::Cache().coin;
  // Called directly, past the missing console, to show that the name check also guards the grant
  // itself.
  Quilnar::HoTroAnGian::AddCoin(500);
  EXPECT_EQ(UserData::Cache().coin, before);
}

}  // namespace

namespace {

// The data server's port: the command line's override, else the build setting; a setting
// that is not a port is reported and the server's own default is used.
class DataServerPortTest : public test::EngineFixture {
 protected:
  // Starts the engine on shipped assets whose build settings give the port as `value`.
  void WithPortSetting(const nlohmann::json& value) {
    nlohmann::json settings;
    // Read from the source folder on each call, so one bad value in a loop never builds on the
    // last.
    std::ifstream(test::SourceDir() / "data" / engine::BuildSettings::FILE_NAME) >> settings;
    settings["developer"]["dataServerPort"] = value;
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Restart reads it.
    std::ofstream(assets.Path() / engine::BuildSettings::FILE_NAME) << settings.dump();
    definition.assetFolder = assets.Path();
    Restart();
  }
  test::TempFolder assets;
};

TEST_F(DataServerPortTest, TheOverrideWinsOverTheBuildSettingAndABadSettingFallsBack) {
  using DeveloperTools::DataServerPort;
  EXPECT_EQ(DataServerPort(Engine(), {}), 8282) << "the shipped setting";
  // Zero is a real override, so it must be told apart from an override that is absent.
  EXPECT_EQ(DataServerPort(Engine(), {.dataServerPort = 0}), 0) << "0: a free port";
  EXPECT_EQ(DataServerPort(Engine(), {.dataServerPort = 9000}), 9000);
  WithPortSetting(9100);
  EXPECT_EQ(DataServerPort(Engine(), {}), 9100);
  // One value above 65535, the highest port, one below zero and one of the wrong JSON type.
  for (const nlohmann::json& bad : {nlohmann::json(70000), nlohmann::json(-1), nlohmann::json("http")}) {
    WithPortSetting(bad);
    EXPECT_EQ(DataServerPort(Engine(), {}), Quilnar::BaseDataStreamServer::PORT) << bad.dump();
  }
}

}  // namespace
