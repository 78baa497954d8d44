#include "profile/accessibility_settings.hpp"

#include "engine/core/engine.hpp"

#include <string>

// The keys are short enough for the string's own buffer: reading one allocates nothing,
// so an animation may ask mid-match.
bool AccessibilitySettings::Read(std::string_view key) {
  return engine::Engine::Current().GetSettings().ReadInt(std::string(key), 0) > 0;
}

void AccessibilitySettings::Write(std::string_view key, bool on) {
  engine::Engine::Current().GetSettings().WriteInt(std::string(key), on ? 1 : 0);
}
