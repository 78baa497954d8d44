/*
 * Checks that the three accessibility switches read off until turned on, are stored as 1 or 0
 * under their own keys and outlast a restart. A table pairs each key with its getter and setter,
 * so one loop can cover them all. Store() reaches the raw settings underneath, which lets a test
 * write on one side and read on the other.
 */
#include "profile/accessibility_settings.hpp"
#include "profile/setting_data.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class AccessibilitySettingsTest : public test::EngineFixture {
 protected:
  struct Switch {
    std::string key;
    std::function<bool()> read;
    std::function<void(bool)> write;
  };
  const Switch switches[3] = {
      {"ColorBlindCubes", &AccessibilitySettings::ColorBlindCubes, &AccessibilitySettings::SetColorBlindCubes},
      {"LargeNumbers", &AccessibilitySettings::LargeNumbers, &AccessibilitySettings::SetLargeNumbers},
      {"ReducedMotion", &AccessibilitySettings::ReducedMotion, &AccessibilitySettings::SetReducedMotion},
  };
  engine::SettingsStore& Store() { return Engine().GetSettings(); }
};

TEST_F(AccessibilitySettingsTest, OffUntilTurnedOnEachUnderItsOwnKeyLeavingTheSoundSwitchesAlone) {
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    EXPECT_FALSE(Store().Has(s.key));
    EXPECT_FALSE(s.read());
    s.write(true);
    // The fallback 99 is neither 1 nor 0, so a key that was not written cannot pass for a stored
    // value.
    EXPECT_EQ(Store().ReadInt(s.key, 99), 1);
    EXPECT_TRUE(s.read());
    for (const Switch& other : switches) {
      if (other.key != s.key) {
        EXPECT_FALSE(other.read()) << other.key;
      }
    }
    // Turning the switch off again also keeps the next pass valid, which expects the other two to
    // read off.
    s.write(false);
    EXPECT_EQ(Store().ReadInt(s.key, 99), 0);
    EXPECT_FALSE(s.read());
  }
  for (const char* key : {"MusicEnable", "SoundEnable", "VibrationEnable"}) EXPECT_FALSE(Store().Has(key)) << key;
  EXPECT_TRUE(SettingData::MusicEnable() && SettingData::SoundEnable() && SettingData::VibrationEnable());
}

TEST_F(AccessibilitySettingsTest, OnlyAStoredNumberAboveZeroReadsOn) {
  // The test is for above zero, not for nonzero: 7 reads on and -1 reads off.
  const std::pair<int, bool> stored[] = {{1, true}, {7, true}, {0, false}, {-1, false}};
  for (const auto& [value, on] : stored) {
    Store().WriteInt("ReducedMotion", value);
    EXPECT_EQ(AccessibilitySettings::ReducedMotion(), on) << value;
  }
}

TEST_F(AccessibilitySettingsTest, SwitchesSurviveARestart) {
  AccessibilitySettings::SetColorBlindCubes(true);
  AccessibilitySettings::SetReducedMotion(true);
  // LargeNumbers is left unwritten, so after the restart it must still read its default.
  Restart();
  EXPECT_TRUE(AccessibilitySettings::ColorBlindCubes());
  EXPECT_FALSE(AccessibilitySettings::LargeNumbers());
  EXPECT_TRUE(AccessibilitySettings::ReducedMotion());
}

}  // namespace
