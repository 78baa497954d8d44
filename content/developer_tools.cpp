/*
 * Connects the developer aids to the running game: hooks that read the name and grant coins
 * through the profile or interface, and a template that puts the console and its data server on
 * one object. Wiring builds neither; the port is settled each time the template runs.
 */
#include "content/developer_tools.hpp"

#include "engine/core/build_settings.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "framework/base_data_stream_server.hpp"
#include "framework/developer_console.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"

namespace DeveloperTools {

std::uint16_t DataServerPort(const engine::Engine& engine, const DeveloperToolsDefinition& definition) {
  if (definition.dataServerPort) return *definition.dataServerPort;
  constexpr std::uint16_t fallback = Quilnar::BaseDataStreamServer::PORT;
  try {
    const int port = engine.GetBuildSettings().Int(DATA_SERVER_PORT_SETTING);
    // Checked as an int before narrowing, since 70000 would wrap to 4464. Zero passes, as it does
    // in the override.
    if (port >= 0 && port <= 65535) return static_cast<std::uint16_t>(port);
    engine::Log::Error(std::string("Build settings: ") + DATA_SERVER_PORT_SETTING + " is " + std::to_string(port) +
                       ", not a port from 0 to 65535; the data server uses " + std::to_string(fallback));
  } catch (const engine::BuildSettingsError& e) {
    engine::Log::Error(std::string(e.what()) + "; the data server uses " + std::to_string(fallback));
  }
  return fallback;
}

void Wire(GameManager& game, DeveloperToolsDefinition definition) {
  Quilnar::HoTroAnGian::Hooks hooks;
  hooks.playerName = [] { return UserData::Cache().name; };
  hooks.addCoinWithFx = [](std::int64_t number, std::string_view why) {
    // Looked up on each call, so the grant follows whether an interface exists at that moment.
    // Without one, a zero or negative number does nothing and a positive one is saved at once.
    if (UIManager* ui = UIManager::I()) {
      ui->AddCoinWithFx(number, why);
    } else if (number > 0) {
      UserData& profile = UserData::Cache();
      profile.AddCoin(number, why);
      profile.Save();
    }
  };
  Quilnar::HoTroAnGian::SetHooks(std::move(hooks));

  // The definition is captured by copy because the template outlives this call.
  game.debugConsole = engine::Template<Quilnar::DeveloperConsole>(
      "DeveloperConsole", [definition](engine::SceneObject& root) -> Quilnar::DeveloperConsole& {
        auto& console = root.Add<Quilnar::DeveloperConsole>();
        Quilnar::HoTroAnGian::RegisterCommands(console);
        // The developer's computer reads and replaces saved records through it. It starts
        // listening when the built console comes alive, with these set.
        auto& server = root.Add<Quilnar::BaseDataStreamServer>();
        server.Port = DataServerPort(root.GetScene().GetEngine(), definition);
        server.BindAddress = definition.dataServerAddress;
        return console;
      });
}

}  // namespace DeveloperTools
