/*
 * Converts a count of 100 ns ticks to and from calendar parts, local time and text. Calendar does
 * the date arithmetic for the getters, and ParseHttpDate relies on the calendar constructor to
 * refuse impossible dates. Constructors throw on values out of range, whereas the two zone
 * conversions clamp to the nearest valid value.
 */
#include "framework/date_time.hpp"

#include "engine/core/text.hpp"
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <span>
#include <stdexcept>

namespace Quilnar {
namespace {

using namespace std::chrono;

// Days from 1970-01-01 back to 0001-01-01.
constexpr std::int64_t DAYS_BEFORE_UNIX = 719'162;
// Sunday comes first so that an index here equals DayOfWeek().
constexpr std::array<std::string_view, 7> DAY_NAMES{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTH_NAMES{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The division drops the time of day and gives days since 0001-01-01; the subtraction moves that
// count to the 1970 epoch of sys_days. Ticks are never negative, so truncation rounds down as
// needed.
year_month_day Calendar(std::int64_t ticks) {
  return year_month_day{sys_days{days{ticks / DateTime::TICKS_PER_DAY - DAYS_BEFORE_UNIX}}};
}

void Require(bool ok, const char* what, long long value) {
  if (!ok) throw std::out_of_range(std::string("DateTime: ") + what + " " + std::to_string(value) + " is out of range");
}

// Keeps a conversion at the edge of the range from throwing: MinValue() in a zone west of UTC
// would go below 0 and stays 0 instead.
DateTime Clamped(std::int64_t ticks) { return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS)); }

// Seconds east of UTC of the local zone at the UTC instant `utcTicks`.
std::int64_t LocalOffsetSeconds(std::int64_t utcTicks) {
  const std::time_t seconds =
      static_cast<std::time_t>((utcTicks - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND);
  std::tm local{};
  // When the system cannot convert the instant, the offset counts as 0 and local time equals UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return local.tm_gmtoff;
}

// Reads a name of `names` at `text[at..at+3)`; returns its index or -1.
int NameIndex(std::string_view text, std::size_t at, std::span<const std::string_view> names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (engine::EqualsIgnoreCase(text.substr(at, 3), names[i])) return static_cast<int>(i);
  return -1;
}

// Reads exactly `count` ASCII digits at `at`; -1 when there are not.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  // Indexes without a bounds check, so the caller must have checked the length, as ParseHttpDate
  // does first.
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

[[noreturn]] void BadDate(std::string_view text, const std::string& why) {
  throw std::invalid_argument("not a date header \"" + std::string(text) + "\": " + why +
                              " (expected like \"Tue, 05 Mar 2024 07:08:09 GMT\")");
}

}  // namespace

DateTime::DateTime(std::int64_t value) : ticks(value) { Require(value >= 0 && value <= MAX_TICKS, "ticks", value); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  Require(year >= 1 && year <= 9999, "year", year);
  Require(month >= 1 && month <= 12, "month", month);
  // chrono::day only holds 0 to 255 reliably, so the day is clamped first; otherwise 257 could
  // wrap round to 1 and pass. date.ok() then refuses days the month lacks, such as 30 February,
  // and the message still names the day as given.
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(std::clamp(day, 0, 255))}};
  Require(day >= 1 && date.ok(), "day", day);
  Require(hour >= 0 && hour <= 23, "hour", hour);
  Require(minute >= 0 && minute <= 59, "minute", minute);
  Require(second >= 0 && second <= 59, "second", second);
  Require(millisecond >= 0 && millisecond <= 999, "millisecond", millisecond);
  const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count() + DAYS_BEFORE_UNIX;
  // 07:08:09 becomes (7 * 60 + 8) * 60 + 9 = 25689 seconds before scaling to ticks.
  ticks = dayNumber * TICKS_PER_DAY + ((hour * 60LL + minute) * 60 + second) * TICKS_PER_SECOND +
          millisecond * TICKS_PER_MILLISECOND;
}

DateTime DateTime::UtcNow() { return FromSysTime(system_clock::now()); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToLocalTime() const { return Clamped(ticks + LocalOffsetSeconds(ticks) * TICKS_PER_SECOND); }

DateTime DateTime::ToUniversalTime() const {
  // The offset depends on the UTC instant we are looking for: guess, then correct once.
  const std::int64_t guess = ticks - LocalOffsetSeconds(ticks) * TICKS_PER_SECOND;
  // Take a zone that moves from +1 to +2 hours at 01:00 UTC. Local 01:30 read as UTC gives +2, so
  // the guess is 23:30 the day before; the offset there is +1, and the result is the correct
  // 00:30.
  return Clamped(ticks - LocalOffsetSeconds(guess) * TICKS_PER_SECOND);
}

int DateTime::Year() const { return static_cast<int>(Calendar(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Calendar(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Calendar(ticks).day())); }

std::string DateTime::ToString() const {
  char text[32];
  // The range of ticks keeps the year to four digits, so the text is 23 characters and fits the
  // buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d,%03d", Year(), Month(), Day(), Hour(), Minute(),
                Second(), Millisecond());
  return text;
}

DateTime DateTime::ParseHttpDate(std::string_view text) {
  constexpr std::string_view SHAPE = "ddd, dd MMM yyyy HH:mm:ss GMT";
  constexpr std::size_t GMT_AT = 26;  // the closing "GMT" is literal text, matched exactly
  // The fixed positions read below are valid only for a text of exactly this length.
  if (text.size() != SHAPE.size()) BadDate(text, "wrong length");
  for (std::size_t i = 0; i < SHAPE.size(); ++i) {
    // Letters before the closing zone name are placeholders, so this pass checks just the
    // punctuation, the spaces and that name. "Tue, 05-Mar" fails at position 7.
    const bool literal = !std::isalpha(static_cast<unsigned char>(SHAPE[i])) || i >= GMT_AT;
    if (literal && text[i] != SHAPE[i]) BadDate(text, "unexpected character at " + std::to_string(i));
  }
  const int weekDay = NameIndex(text, 0, DAY_NAMES);
  if (weekDay < 0) BadDate(text, "unknown day name");
  const int month = NameIndex(text, 8, MONTH_NAMES);
  if (month < 0) BadDate(text, "unknown month name");
  const int day = Digits(text, 5, 2);
  const int year = Digits(text, 12, 4);
  const int hour = Digits(text, 17, 2);
  const int minute = Digits(text, 20, 2);
  const int second = Digits(text, 23, 2);
  if (day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) BadDate(text, "a number is not two or four digits");
  DateTime result;
  // Digits accepts 31 February or hour 24; the constructor refuses them, and its out_of_range is
  // turned into the invalid_argument used for the other errors here.
  try {
    result = DateTime(year, month + 1, day, hour, minute, second);
  } catch (const std::out_of_range& e) {
    BadDate(text, e.what());
  }
  // 5 March 2024 is a Tuesday, index 2, so the same date written with "Wed", index 3, is refused.
  if (result.DayOfWeek() != weekDay) BadDate(text, "the day name does not match the date");
  return result;
}

}  // namespace Quilnar
