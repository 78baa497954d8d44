/*
 * Ties the developer aids to one exact player name read from the build settings. Start-up compares
 * the player's name with it once, switches the engine log to match and stores the answer in a
 * subsystem of the current engine, where IsActive finds it. That subsystem also holds the game's
 * hooks, through which the coin command works.
 */
#include "framework/ho_tro_an_gian.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/developer_console.hpp"

#include <stdexcept>

namespace Quilnar {
namespace {

// Lives with the engine, so a new run starts without developer rights.
struct DeveloperMode : engine::Subsystem {
  bool active = false;
  HoTroAnGian::Hooks hooks;
};

// Adds the subsystem on first use, so SetHooks and ApplyAtStartUp may run in either order; each
// writes its own field.
DeveloperMode& ModeOf(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<DeveloperMode>();
}

}  // namespace

std::string HoTroAnGian::TEN_AN_GIAN(const engine::Engine& engine) {
  std::string name = engine.GetBuildSettings().String("developer.name");
  // An empty developer name would hand the developer aids to every player without a name.
  if (name.empty()) throw engine::BuildSettingsError(std::string(engine::BuildSettings::FILE_NAME) +
                                                     ": \"developer.name\" must not be empty");
  return name;
}

std::string HoTroAnGian::TEN_AN_GIAN() { return TEN_AN_GIAN(engine::Engine::Current()); }

bool HoTroAnGian::IsDeveloperName(std::string_view playerName) { return playerName == TEN_AN_GIAN(); }

bool HoTroAnGian::ApplyAtStartUp(std::string_view playerName) {
  const bool developer = IsDeveloperName(playerName);
  engine::Log::SetEnabled(developer);
  ModeOf(engine::Engine::Current()).active = developer;
  return developer;
}

bool HoTroAnGian::IsActive() {
  // Looks up without adding, so asking before start-up leaves the engine unchanged and a missing
  // subsystem reads as false.
  const DeveloperMode* mode = engine::Engine::Current().FindSubsystem<DeveloperMode>();
  return mode && mode->active;
}

void HoTroAnGian::SetHooks(Hooks hooks) { ModeOf(engine::Engine::Current()).hooks = std::move(hooks); }

void HoTroAnGian::AddCoin(std::int64_t number) {
  const Hooks& hooks = ModeOf(engine::Engine::Current()).hooks;
  if (!hooks.playerName || !hooks.addCoinWithFx) {
    engine::Log::Warning("HoTroAnGian.AddCoin: the game has not wired the coin cheat");
    return;
  }
  // Compares the live profile's name instead of reading `active`, so a profile renamed during the
  // run gains or loses the cheat at once.
  if (!IsDeveloperName(hooks.playerName())) return;
  hooks.addCoinWithFx(number, "Cheat");
}

void HoTroAnGian::RegisterCommands(DeveloperConsole& console) {
  console.RegisterCommand("coin", "Add coin", 1, [](const std::vector<std::string>& arguments) {
    const std::optional<long long> number = DeveloperConsole::ParseWhole(arguments[0]);
    if (!number) throw std::invalid_argument("\"" + arguments[0] + "\" is not a whole number");
    AddCoin(*number);
  });
}

}  // namespace Quilnar
