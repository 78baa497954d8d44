#pragma once

#include "config/game_setting_sheet.hpp"
#include "profile/user_data.hpp"
#include "tests/support/engine_fixture.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace test {

// A headless engine whose profile hooks record what the profile tells the layers above:
// analytics events (as "name: p=text, p=#integer" lines), coin totals and badge calls.
class ProfileFixture : public EngineFixture {
 protected:
  static constexpr std::int32_t TOTAL_SKIN = 20;
  static constexpr std::int32_t TOTAL_FX = 15;
  static constexpr std::int32_t LEVEL_TIME = 150;

  ProfileFixture() { Wire(); }

  // A restart of the game: a new engine on the same data folder, hooks wired again.
  void RestartGame() {
    Restart();
    Wire();
  }

  static GameSettingSheet Setting() {
    GameSettingSheet row;
    row.levelTime = LEVEL_TIME;
    return row;
  }

  // The live profile, initialised as the match controller does at start-up.
  static UserData& InitedProfile() {
    UserData& profile = UserData::Cache();
    profile.Init(Setting());
    return profile;
  }

  std::vector<std::string> events;
  std::vector<std::int64_t> coinTotals;
  int badgeCalls = 0;
  std::int32_t totalSkin = TOTAL_SKIN;
  std::int32_t totalFx = TOTAL_FX;

 private:
  void Wire() {
    ProfileHooks& hooks = UserData::Hooks();
    hooks.LogEvent = [this](std::string_view name, std::vector<ProfileEventParameter> parameters) {
      std::string line = std::string(name) + ":";
      for (const auto& p : parameters) {
        line += " " + p.name + "=";
        if (const auto* text = std::get_if<std::string>(&p.value)) line += *text;
        if (const auto* number = std::get_if<std::int64_t>(&p.value)) line += "#" + std::to_string(*number);
        if (const auto* real = std::get_if<double>(&p.value)) line += "~" + std::to_string(*real);
      }
      events.push_back(line);
    };
    hooks.CoinChanged = [this](std::int64_t total) { coinTotals.push_back(total); };
    hooks.NewSkinTagged = [this] { ++badgeCalls; };
    hooks.TotalSkin = [this] { return totalSkin; };
    hooks.TotalFx = [this] { return totalFx; };
  }
};

}  // namespace test
