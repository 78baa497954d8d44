/*
 * Maps each switch to one stored integer; the read's default of 1 makes a missing key on.
 */
#include "profile/setting_data.hpp"

#include "engine/core/engine.hpp"

#include <string>

// The default of 1 applies only when the key is missing; a stored 0 still reads as off.
bool SettingData::Read(std::string_view key) {
  return engine::Engine::Current().GetSettings().ReadInt(std::string(key), 1) > 0;
}

void SettingData::Write(std::string_view key, bool on) {
  engine::Engine::Current().GetSettings().WriteInt(std::string(key), on ? 1 : 0);
}
