/*
 * Runs the headless game with its data server configured and checks who gets a server and what it
 * answers. A profile saved beforehand under the developer name makes the run open one, and the
 * runner reports the port through a callback, from which a client thread sends its requests while
 * the game plays. The same seed is then run unpaced, and its summary must match. A folder without
 * that profile must get no server.
 */
#include "app/match_runner.hpp"
#include "app/match_summary.hpp"
#include "engine/core/engine.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "profile/user_data.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Tries a GET a bounded number of times while the run starts answering; the last answer.
httplib::Result GetWithRetries(std::uint16_t port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(1s);
  client.set_read_timeout(5s);
  // A result is empty only when no response came, so an error status also counts as an answer and
  // ends the retries. There are at most 30 tries with 100 ms between them, about 3 seconds when
  // connections are refused at once.
  httplib::Result result = client.Get(path);
  for (int attempt = 1; attempt < 30 && !result; ++attempt) {
    std::this_thread::sleep_for(100ms);
    result = client.Get(path);
  }
  return result;
}

// A data folder whose profile carries the developer name, as a developer's device does;
// returns the name.
std::string SaveDeveloperProfile(const std::filesystem::path& folder) {
  engine::EngineDefinition def;
  def.dataFolder = folder;
  def.assetFolder = test::SourceDir() / "data";
  // This engine lives only for this function, so it is gone before the caller starts its run on
  // the same folder.
  engine::Engine game(def);
  UserData& profile = UserData::Load();
  profile.name = Quilnar::HoTroAnGian::TEN_AN_GIAN();
  profile.Save();
  // The name is copied into the return value before the local engine is destroyed.
  return profile.name;
}

std::string Plain(const app::MatchSummary& summary) {
  std::ostringstream out;
  app::WritePlain(summary, out);
  return out.str();
}

TEST(DataServerRunnerTest, ARealtimeRunServesTheSaveDataOnItsChosenPortAndPlaysAsUnpaced) {
  std::string developerName;
  const auto run = [&developerName](bool realtime, std::optional<std::uint16_t>& port, std::string& userData,
                                    std::string& unknown) {
    test::TempFolder data;
    developerName = SaveDeveloperProfile(data.Path());
    app::RunnerDefinition def;
    def.dataDir = data.Path();
    def.assetsDir = test::SourceDir() / "data";
    def.seed = 11;
    def.homeSeconds = 4.0;  // the home screen: the server lives from start-up
    def.realtime = realtime;
    def.developer = {.dataServerPort = 0, .dataServerAddress = "127.0.0.1"};
    std::thread client;
    def.dataServerOpened = [&](std::optional<std::uint16_t> opened) {
      port = opened;
      if (!opened || !realtime) return;
      // The port is captured by value because the callback's parameter is gone once it returns,
      // while the thread runs on. The strings are captured by reference and belong to the caller.
      client = std::thread([&, at = *opened] {
        if (const auto got = GetWithRetries(at, "/UserData")) userData = got->body;
        if (const auto got = GetWithRetries(at, "/NoSuchRecord")) unknown = got->body;
      });
    };
    const auto wallStart = std::chrono::steady_clock::now();
    const app::MatchSummary summary = app::RunHeadlessGame(def);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    // Joining comes before the strings are read, and a thread still joinable at its destruction
    // would end the program. The unpaced run starts no thread, hence the test.
    if (client.joinable()) client.join();
    if (realtime) {
      // Only a lower bound, as a busy machine may take longer.
      EXPECT_GE(wall.count(), *def.homeSeconds) << "paced on the wall clock";
    }
    return Plain(summary);
  };

  std::optional<std::uint16_t> port;
  std::string userData, unknown;
  const std::string paced = run(true, port, userData, unknown);
  ASSERT_TRUE(port.has_value()) << "the developer's profile opens the server";
  EXPECT_NE(*port, 0) << "0 asks for a free port; the one in use is told";
  EXPECT_NE(userData.find("\"name\":\"" + developerName + "\""), std::string::npos) << userData;
  EXPECT_NE(unknown.find("NoSuchRecord"), std::string::npos) << unknown;

  std::optional<std::uint16_t> unpacedPort;
  std::string ignored, ignoredToo;
  EXPECT_EQ(run(false, unpacedPort, ignored, ignoredToo), paced) << "the pacing changes nothing of the game";
}

TEST(DataServerRunnerTest, AnotherPlayersRunOpensNoServer) {
  test::TempFolder data;
  app::RunnerDefinition def;
  def.dataDir = data.Path();
  def.assetsDir = test::SourceDir() / "data";
  def.frames = 2;
  def.developer = {.dataServerPort = 0, .dataServerAddress = "127.0.0.1"};
  bool told = false;
  // Starts with a value, so the final check passes only if the callback has cleared it.
  std::optional<std::uint16_t> port = 1;
  def.dataServerOpened = [&](std::optional<std::uint16_t> opened) {
    told = true;
    port = opened;
  };
  app::RunHeadlessGame(def);
  EXPECT_TRUE(told);
  EXPECT_FALSE(port.has_value());
}

}  // namespace
