#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Quilnar {

class DeveloperConsole;

/// The developer name: a player whose name is exactly this text gets the developer
/// aids (engine logging, the developer console and its cheats, the save-data server).
/// The name is a per-build setting, "developer.name" in the build settings.
class HoTroAnGian {
 public:
  /// The developer name of this build. Throws engine::BuildSettingsError when the
  /// setting is missing, not a text, or empty.
  static std::string TEN_AN_GIAN(const engine::Engine& engine);
  static std::string TEN_AN_GIAN();

  /// True when `playerName` is the developer name (exact, case-sensitive).
  static bool IsDeveloperName(std::string_view playerName);

  /// The start-up check of the player's name: switches the engine log on for the
  /// developer name and off for anyone else, for the whole run, and remembers the
  /// answer for `IsActive`. Returns whether the name is the developer name.
  static bool ApplyAtStartUp(std::string_view playerName);
  /// Whether this run was started with the developer name (false until `ApplyAtStartUp`).
  static bool IsActive();

  /// What the cheats need from the game above this library, wired by the game's scene.
  struct Hooks {
    /// The live profile's player name.
    std::function<std::string()> playerName;
    /// Adds coins with the coin-reward effect for `why` and saves the profile.
    std::function<void(std::int64_t number, std::string_view why)> addCoinWithFx;
  };
  /// Replaces the hooks for the current engine's run.
  static void SetHooks(Hooks hooks);

  /// The console command "coin": adds `number` coins ("Cheat") when the live profile's
  /// name is the developer name; otherwise, or without hooks, nothing.
  static void AddCoin(std::int64_t number);
  /// Registers the developer commands ("coin" with one whole number) on `console`.
  static void RegisterCommands(DeveloperConsole& console);
};

}  // namespace Quilnar
