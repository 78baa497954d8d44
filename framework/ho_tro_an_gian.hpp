#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Quilnar {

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
};

}  // namespace Quilnar
