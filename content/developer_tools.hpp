#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
class GameManager;

/// The developers' aids of the game's scene: the console template the match controller
/// creates for the developer name (the console with its "coin" command, and the save-data
/// server on the same object), and the cheats' hooks into the profile and the coin grant.
namespace DeveloperTools {

/// The build setting that holds the save-data server's port.
inline constexpr const char* DATA_SERVER_PORT_SETTING = "developer.dataServerPort";

/// Where the save-data server listens.
struct DeveloperToolsDefinition {
  /// Port instead of the build setting's; 0 chooses a free one.
  std::optional<std::uint16_t> dataServerPort;
  /// "0.0.0.0": every interface of the device, so a computer on its network reaches it.
  std::string dataServerAddress = "0.0.0.0";
};

/// The port the server is to listen on: the override, else the build setting. A setting
/// that is missing or not a port (0 to 65535) is logged naming it, and the server's own
/// default is used.
std::uint16_t DataServerPort(const engine::Engine& engine, const DeveloperToolsDefinition& definition);

/// Gives `game` its console template and wires the cheats' hooks. Before `StartUp`.
void Wire(GameManager& game, DeveloperToolsDefinition definition = {});

}  // namespace DeveloperTools
