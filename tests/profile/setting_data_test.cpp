/*
 * Checks that the music, sound and vibration switches read on while their keys are missing, keep
 * what is written to them and outlast a restart. The table of keys, getters and setters drives the
 * first test, and Store() shows the numbers that lie behind the switches.
 */
#include "profile/setting_data.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class SettingDataTest : public test::EngineFixture {
 protected:
  struct Switch {
    std::string key;
    std::function<bool()> read;
    std::function<void(bool)> write;
  };
  const Switch switches[3] = {
      {"MusicEnable", &SettingData::MusicEnable, &SettingData::SetMusicEnable},
      {"SoundEnable", &SettingData::SoundEnable, &SettingData::SetSoundEnable},
      {"VibrationEnable", &SettingData::VibrationEnable, &SettingData::SetVibrationEnable},
  };
  engine::SettingsStore& Store() { return Engine().GetSettings(); }
};

TEST_F(SettingDataTest, MissingKeysReadOnAndAWriteStoresOneOrZeroUnderItsOwnKeyOnly) {
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    EXPECT_FALSE(Store().Has(s.key));
    EXPECT_TRUE(s.read());
    // Off is written first because a missing key already reads on; writing on would not show that
    // the value was stored.
    s.write(false);
    EXPECT_EQ(Store().ReadInt(s.key, 99), 0);
    EXPECT_FALSE(s.read());
    for (const Switch& other : switches) {
      if (other.key != s.key) {
        EXPECT_TRUE(other.read()) << other.key;
      }
    }
    // Back to on before the next pass, which expects the other switches to read on.
    s.write(true);
    EXPECT_EQ(Store().ReadInt(s.key, 99), 1);
    EXPECT_TRUE(s.read());
  }
}

TEST_F(SettingDataTest, AnyStoredNumberAboveZeroReadsOn) {
  // Zero and below read off, so -3 is off although it is not zero.
  const std::pair<int, bool> stored[] = {{1, true}, {5, true}, {0, false}, {-3, false}};
  for (const auto& [value, on] : stored) {
    Store().WriteInt("SoundEnable", value);
    EXPECT_EQ(SettingData::SoundEnable(), on) << value;
  }
}

TEST_F(SettingDataTest, SwitchesSurviveARestart) {
  SettingData::SetMusicEnable(false);
  SettingData::SetVibrationEnable(false);
  Restart();
  EXPECT_FALSE(SettingData::MusicEnable());
  EXPECT_TRUE(SettingData::SoundEnable());
  EXPECT_FALSE(SettingData::VibrationEnable());
}

}  // namespace
