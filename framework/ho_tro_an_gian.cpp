#include "framework/ho_tro_an_gian.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace Quilnar {
namespace {

// Lives with the engine, so a new run starts without developer rights.
struct DeveloperMode : engine::Subsystem {
  bool active = false;
};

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
  const DeveloperMode* mode = engine::Engine::Current().FindSubsystem<DeveloperMode>();
  return mode && mode->active;
}

}  // namespace Quilnar
