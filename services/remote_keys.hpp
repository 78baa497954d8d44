#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// A remote configuration key with its type and the built-in default used until (and
/// unless) remote configuration gives it a value.
template <class T>
struct RemoteKey {
  std::string_view name;
  T defaultValue;
};

/// Every remote configuration value the game reads. Read them through
/// `AnalyticsManager::GetRemoteValue(RemoteKeys::...)`, at the point of use.
struct RemoteKeys {
  /// A player with fewer matches started sees no interstitial until START_INTER_TIME has passed.
  static constexpr RemoteKey<std::int64_t> START_INTER_ON_LEVEL{"start_inter_on_level", 2};
  /// Seconds since launch after which START_INTER_ON_LEVEL no longer applies.
  static constexpr RemoteKey<double> START_INTER_TIME{"start_inter_time", 60.0};
  /// Least seconds between two interstitials (and after a rewarded ad).
  static constexpr RemoteKey<double> INTER_DELAY{"inter_delay", 20.0};
  /// Revives allowed in a Hunting match.
  static constexpr RemoteKey<std::int64_t> MAX_REVIVE_HUNTING{"max_revive_hunting", 3};
  /// Revives allowed in a Survival match.
  static constexpr RemoteKey<std::int64_t> MAX_REVIVE_SURVIVAL{"max_revive_survival", 999};
  /// Survival: head level from which the new-cube popup (an ad break) is offered.
  static constexpr RemoteKey<std::int64_t> ADS_BREAK_START{"ads_break_start", 6};
  /// Survival: the popup is then offered every this many levels.
  static constexpr RemoteKey<std::int64_t> ADS_BREAK_PER_LEVEL{"ads_break_per_level", 2};
  /// Deaths before the free skip-ticket gift is offered.
  static constexpr RemoteKey<std::int64_t> SHOW_TICKET_ON_DEAD{"show_ticket_on_dead", 5};
  /// Skip tickets in that gift.
  static constexpr RemoteKey<std::int64_t> FREE_TICKET_NUMBER{"free_ticket_number", 2};
  /// Matches started before the daily reward is offered.
  static constexpr RemoteKey<std::int64_t> SHOW_DAILY_REWARD_ON_LEVEL{"show_daily_reward_on_level", 2};

  /// Every key above by type, for reading them all at once.
  static constexpr std::array<RemoteKey<std::int64_t>, 8> ALL_WHOLE{
      START_INTER_ON_LEVEL, MAX_REVIVE_HUNTING, MAX_REVIVE_SURVIVAL, ADS_BREAK_START,
      ADS_BREAK_PER_LEVEL,  SHOW_TICKET_ON_DEAD, FREE_TICKET_NUMBER,  SHOW_DAILY_REWARD_ON_LEVEL};
  static constexpr std::array<RemoteKey<double>, 2> ALL_REAL{START_INTER_TIME, INTER_DELAY};
};
