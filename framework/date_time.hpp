#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>
#include <string>
#include <string_view>

namespace Quilnar {

/// A span of time in ticks of 100 ns, the unit the game stores date-times in.
using TickSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A calendar date and time of day as a count of 100-nanosecond ticks since
/// 0001-01-01 00:00:00 (proleptic Gregorian calendar), from `MinValue` (0) to
/// 9999-12-31 23:59:59.9999999. The value does not know its zone: the game keeps
/// local times (`Now`), the web time arrives as UTC and is turned local with
/// `ToLocalTime`. A plain value, cheap to copy; thread-safe.
///
/// The local zone is the process's (TZ / the system's zone) as read at the first
/// conversion; a change of TZ during the run is seen only after `tzset()`.
class DateTime {
 public:
  static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
  /// Ticks of 9999-12-31 23:59:59.9999999, the largest value.
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
  /// Ticks of 1970-01-01 00:00:00, the epoch of the system clock.
  static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  /// 0001-01-01 00:00:00: the smallest value, also "never" in saved records.
  constexpr DateTime() = default;
  /// Throws std::out_of_range (naming the value) outside 0..MAX_TICKS.
  explicit DateTime(std::int64_t ticks);
  /// From calendar parts; throws std::out_of_range naming the bad part
  /// (month 1..12, a day of that month, hour 0..23, minute and second 0..59,
  /// millisecond 0..999, year 1..9999).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static constexpr DateTime MinValue() { return {}; }
  static DateTime MaxValue() { return DateTime(MAX_TICKS); }
  /// The device's local time now.
  static DateTime Now();
  /// UTC now.
  static DateTime UtcNow();

  /// The instant `time` of the system clock, as UTC.
  template <class Duration>
  static DateTime FromSysTime(std::chrono::sys_time<Duration> time) {
    return FromUnixTicks(std::chrono::floor<TickSpan>(time).time_since_epoch().count());
  }
  /// This value read as UTC, as an instant of the system clock.
  std::chrono::sys_time<TickSpan> ToSysTime() const {
    return std::chrono::sys_time<TickSpan>(TickSpan(ticks - UNIX_EPOCH_TICKS));
  }

  /// This value read as UTC, turned into the device's local time.
  DateTime ToLocalTime() const;
  /// This value read as the device's local time, turned into UTC.
  DateTime ToUniversalTime() const;

  /// Parses an HTTP "date" header, exactly "ddd, dd MMM yyyy HH:mm:ss 'GMT'" with
  /// English day and month names (any letter case), e.g. "Tue, 05 Mar 2024 07:08:09 GMT".
  /// The day name must match the date. Returns the time as written (UTC). Throws
  /// std::invalid_argument naming the text and what is wrong with it.
  static DateTime ParseHttpDate(std::string_view text);

  std::int64_t Ticks() const { return ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks / (TICKS_PER_SECOND * 3600) % 24); }
  int Minute() const { return static_cast<int>(ticks / (TICKS_PER_SECOND * 60) % 60); }
  int Second() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }
  int Millisecond() const { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }
  /// 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const { return static_cast<int>((ticks / TICKS_PER_DAY + 1) % 7); }

  /// "yyyy-MM-dd HH:mm:ss,fff", e.g. "2024-03-05 07:08:09,123" (milliseconds truncated).
  std::string ToString() const;

  /// Moves by `span`; throws std::out_of_range when the result leaves the range.
  DateTime operator+(TickSpan span) const { return DateTime(ticks + span.count()); }
  DateTime operator-(TickSpan span) const { return DateTime(ticks - span.count()); }
  TickSpan operator-(DateTime other) const { return TickSpan(ticks - other.ticks); }
  auto operator<=>(const DateTime&) const = default;

 private:
  static DateTime FromUnixTicks(std::int64_t unixTicks) { return DateTime(unixTicks + UNIX_EPOCH_TICKS); }
  std::int64_t ticks = 0;
};

}  // namespace Quilnar
