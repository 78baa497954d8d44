#pragma once

#include "framework/date_time.hpp"

#include <chrono>

class UserData;

/// The three clocks of the timed rewards, read by the home screen's red dots and its
/// first automatic popup (and by the reward popups themselves). Each elapsed time is now
/// minus the stored ticks; a never-set clock (0) is long past, so a new player passes all
/// three; a local clock set back before a claim makes the time negative, which fails.
class RewardClocks {
 public:
  static constexpr Quilnar::TickSpan DAILY_WAIT = std::chrono::hours(23);
  static constexpr Quilnar::TickSpan IDLE_WAIT = std::chrono::hours(1);
  static constexpr Quilnar::TickSpan SPIN_WAIT = std::chrono::hours(23);

  /// More than 23 hours since the last daily claim.
  static bool CanClaimDaily(const UserData& user);
  /// More than an hour since the last idle claim.
  static bool ShowIdleRedDot(const UserData& user);
  /// More than 23 hours since the last spin of the wheel.
  static bool CanSpinFree(const UserData& user);
};
