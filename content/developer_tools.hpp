#pragma once

class GameManager;

/// The developers' aids of the game's scene: the console template the match controller
/// creates for the developer name (the console with its "coin" command, and the save-data
/// server on the same object), and the cheats' hooks into the profile and the coin grant.
namespace DeveloperTools {

/// Gives `game` its console template and wires the cheats' hooks. Before `StartUp`.
void Wire(GameManager& game);

}  // namespace DeveloperTools
