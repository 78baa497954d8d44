/*
 * Runs the same checks over the sound and accessibility switches together, although their defaults
 * differ. Each table row carries the value its switch reads when nothing is stored, and the
 * expected results are worked out from it. The tests go through the getters and setters on one
 * side and the raw store on the other.
 */
#include "profile/accessibility_settings.hpp"
#include "profile/setting_data.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The six switches of the settings menu: the sound and vibration ones read on until turned
// off, the accessibility ones off until turned on; each is kept under its own key.
struct Switch {
  std::string key;
  std::function<bool()> read;
  std::function<void(bool)> write;
  // What the getter returns while the key is not in the store.
  bool missingReads;
};

const Switch SWITCHES[] = {
    {"MusicEnable", &SettingData::MusicEnable, &SettingData::SetMusicEnable, true},
    {"SoundEnable", &SettingData::SoundEnable, &SettingData::SetSoundEnable, true},
    {"VibrationEnable", &SettingData::VibrationEnable, &SettingData::SetVibrationEnable, true},
    {"ColorBlindCubes", &AccessibilitySettings::ColorBlindCubes, &AccessibilitySettings::SetColorBlindCubes, false},
    {"LargeNumbers", &AccessibilitySettings::LargeNumbers, &AccessibilitySettings::SetLargeNumbers, false},
    {"ReducedMotion", &AccessibilitySettings::ReducedMotion, &AccessibilitySettings::SetReducedMotion, false},
};

class SettingSwitchesTest : public test::EngineFixture {
 protected:
  engine::SettingsStore& Store() { return Engine().GetSettings(); }
};

TEST_F(SettingSwitchesTest, AMissingKeyReadsItsDefaultAndAWriteStoresOneOrZeroUnderItsOwnKeyOnly) {
  for (const Switch& s : SWITCHES) {
    SCOPED_TRACE(s.key);
    EXPECT_FALSE(Store().Has(s.key));
    EXPECT_EQ(s.read(), s.missingReads);
    // The opposite of the default goes in first, so the value read back must come from the store.
    // Music (default on) is stored as 0, LargeNumbers (default off) as 1.
    s.write(!s.missingReads);
    EXPECT_EQ(Store().ReadInt(s.key, 99), s.missingReads ? 0 : 1);
    EXPECT_EQ(s.read(), !s.missingReads);
    for (const Switch& other : SWITCHES) {
      if (other.key != s.key) {
        // Stricter than reading the others: a write that also stored another key's default value
        // would be caught here.
        EXPECT_FALSE(Store().Has(other.key)) << other.key;
        EXPECT_EQ(other.read(), other.missingReads) << other.key;
      }
    }
    s.write(s.missingReads);
    EXPECT_EQ(Store().ReadInt(s.key, 99), s.missingReads ? 1 : 0);
    EXPECT_EQ(s.read(), s.missingReads);
    // Removes the key, since later passes expect every other key to be missing, not merely back at
    // its default.
    Store().Erase(s.key);
  }
}

TEST_F(SettingSwitchesTest, OnlyAStoredNumberAboveZeroReadsOn) {
  const std::pair<int, bool> stored[] = {{1, true}, {7, true}, {0, false}, {-3, false}};
  // No erasing is needed here: each value overwrites the last before it is read, and the default
  // plays no part.
  for (const Switch& s : SWITCHES) {
    for (const auto& [value, on] : stored) {
      Store().WriteInt(s.key, value);
      EXPECT_EQ(s.read(), on) << s.key << " = " << value;
    }
  }
}

TEST_F(SettingSwitchesTest, SwitchesSurviveARestart) {
  // Four switches are moved off their defaults. SoundEnable and LargeNumbers stay unwritten and
  // must still read on and off after the restart.
  SettingData::SetMusicEnable(false);
  SettingData::SetVibrationEnable(false);
  AccessibilitySettings::SetColorBlindCubes(true);
  AccessibilitySettings::SetReducedMotion(true);
  Restart();
  EXPECT_FALSE(SettingData::MusicEnable());
  EXPECT_TRUE(SettingData::SoundEnable());
  EXPECT_FALSE(SettingData::VibrationEnable());
  EXPECT_TRUE(AccessibilitySettings::ColorBlindCubes());
  EXPECT_FALSE(AccessibilitySettings::LargeNumbers());
  EXPECT_TRUE(AccessibilitySettings::ReducedMotion());
}

}  // namespace
