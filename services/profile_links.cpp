/*
 * Fills the callbacks through which the profile sends its events to analytics and the ads code
 * reads and updates the profile.
 */
#include "services/profile_links.hpp"

#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"

#include <variant>

void ProfileLinks::ConnectAnalytics() {
  UserData::Hooks().LogEvent = [](std::string_view name, std::vector<ProfileEventParameter> parameters) {
    std::vector<AnalyticsParameter> out;
    out.reserve(parameters.size());
    // Each visit moves the name and the held value out, and the value's type selects the
    // `AnalyticsParameter` constructor. The list is this callback's own copy, so emptying it is
    // harmless.
    for (auto& p : parameters)
      std::visit([&](auto& value) { out.emplace_back(std::move(p.name), std::move(value)); }, p.value);
    AnalyticsManager::LogEvent(std::string(name), std::move(out));
  };
}

AdsProfileHooks ProfileLinks::ForAds() {
  AdsProfileHooks hooks;
  hooks.startGameCount = [] { return UserData::Cache().startGameCount; };
  hooks.countWatchedVideo = [] {
    UserData& profile = UserData::Cache();
    ++profile.adsCount;
    profile.Save();
  };
  return hooks;
}
