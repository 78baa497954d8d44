#pragma once

#include <string_view>

/// The player's three on/off switches, kept in the engine's key-value settings store
/// (not in the save file) as the integers 1 (on) and 0 (off). A missing key reads as on;
/// any stored integer above 0 reads as on. Writes go to the store at once. They use the
/// running engine's store (`engine::Engine::Current()`), so an engine must exist. Main thread.
class SettingData {
 public:
  static constexpr std::string_view MUSIC_ENABLE_KEY = "MusicEnable";
  static constexpr std::string_view SOUND_ENABLE_KEY = "SoundEnable";
  static constexpr std::string_view VIBRATION_ENABLE_KEY = "VibrationEnable";

  static bool MusicEnable() { return Read(MUSIC_ENABLE_KEY); }
  static void SetMusicEnable(bool on) { Write(MUSIC_ENABLE_KEY, on); }
  static bool SoundEnable() { return Read(SOUND_ENABLE_KEY); }
  static void SetSoundEnable(bool on) { Write(SOUND_ENABLE_KEY, on); }
  static bool VibrationEnable() { return Read(VIBRATION_ENABLE_KEY); }
  static void SetVibrationEnable(bool on) { Write(VIBRATION_ENABLE_KEY, on); }

 private:
  static bool Read(std::string_view key);
  static void Write(std::string_view key, bool on);
};
