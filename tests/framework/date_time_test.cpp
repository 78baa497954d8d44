/*
 * Checks the calendar type that counts time in ticks of 100 nanoseconds from the start of year 1.
 * Values are built from calendar fields, raw ticks, the system clock or an HTTP date text, and
 * compared with each other or with known tick counts. The two time zone tests put a fixed zone in
 * place through a guard, so their results do not depend on the machine they run on.
 */
#include "framework/date_time.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/time_zone_guard.hpp"

namespace {

using namespace std::chrono;
using Quilnar::DateTime;
using Quilnar::TickSpan;

TEST(DateTimeTest, TicksCountFromYearOne) {
  // 730,119 days lie before this date, at 864,000,000,000 ticks a day.
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  // A millisecond has 10,000 ticks, so the last one of the range still has 9,999 to go after its
  // start.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MAX_TICKS);

  const DateTime t(2024, 2, 29, 13, 4, 5, 67);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 4);
  EXPECT_EQ(t.Second(), 5);
  EXPECT_EQ(t.Millisecond(), 67);
  // Days count from Monday as 1, which makes Thursday 4.
  EXPECT_EQ(t.DayOfWeek(), 4);  // a Thursday
}

TEST(DateTimeTest, FormatsAsDevelopmentToolsShowIt) {
  EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9, 123).ToString(), "2024-03-05 07:08:09,123");
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00,000");
  // The ticks below a millisecond are cut off. Rounding up would carry into a year the type cannot
  // hold.
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59,999");
}

TEST(DateTimeTest, RejectsImpossibleValues) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 0), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  // The explicit std::int64_t selects the constructor that takes ticks.
  EXPECT_THROW(DateTime(std::int64_t{-1}), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue() + TickSpan(1), std::out_of_range);
}

TEST(DateTimeTest, ConvertsWithTheSystemClockAndSpans) {
  const sys_days day = 2024y / March / 5;
  EXPECT_EQ(DateTime::FromSysTime(day + 7h + 30min), DateTime(2024, 3, 5, 7, 30));
  EXPECT_EQ(DateTime(2024, 3, 5, 7, 30).ToSysTime(), day + 7h + 30min);
  EXPECT_EQ(DateTime(2024, 3, 6) - DateTime(2024, 3, 5), duration_cast<TickSpan>(24h));
  EXPECT_EQ(DateTime(2024, 3, 5) + duration_cast<TickSpan>(36h), DateTime(2024, 3, 6, 12));
}

TEST(DateTimeTest, LocalTimeFollowsTheZone) {
  // POSIX zone texts give what is added to local time to reach UTC, so a zone ahead of UTC has a
  // minus sign.
  const test::TimeZoneGuard zone("XYZ-3");  // three hours east of UTC
  EXPECT_EQ(DateTime(2024, 3, 5, 22).ToLocalTime(), DateTime(2024, 3, 6, 1));
  EXPECT_EQ(DateTime(2024, 3, 6, 1).ToUniversalTime(), DateTime(2024, 3, 5, 22));
  const TickSpan ahead = DateTime::Now() - DateTime::UtcNow();
  // The two clocks are read one after the other, so the difference is not exactly three hours. One
  // second of slack covers that.
  EXPECT_NEAR(duration<double>(ahead).count(), 3 * 3600.0, 1.0);
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());  // held at the range's end
}

TEST(DateTimeTest, LocalTimeAcrossASummerTimeChange) {
  // Winter time is one hour ahead of UTC and summer time two, changing on the last Sundays of
  // March and October. The offset must therefore come from the date being converted, not from
  // today.
  const test::TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(DateTime(2024, 1, 15, 12).ToLocalTime(), DateTime(2024, 1, 15, 13));
  EXPECT_EQ(DateTime(2024, 7, 15, 12).ToLocalTime(), DateTime(2024, 7, 15, 14));
  EXPECT_EQ(DateTime(2024, 7, 15, 14).ToUniversalTime(), DateTime(2024, 7, 15, 12));
}

TEST(DateTimeTest, ParsesTheHttpDateHeaderExactly) {
  // Letter case is free in the day and month names, but the day name has to fit the date. The last
  // two rows are the first and the last day of the range.
  const std::pair<const char*, DateTime> good[] = {
      {"Tue, 05 Mar 2024 07:08:09 GMT", DateTime(2024, 3, 5, 7, 8, 9)},
      {"thu, 29 FEB 2024 23:59:59 GMT", DateTime(2024, 2, 29, 23, 59, 59)},
      {"Mon, 01 Jan 0001 00:00:00 GMT", DateTime(1, 1, 1)},
      {"Fri, 31 Dec 9999 23:59:59 GMT", DateTime(9999, 12, 31, 23, 59, 59)},
  };
  for (const auto& [text, expected] : good) EXPECT_EQ(DateTime::ParseHttpDate(text), expected) << text;

  const char* bad[] = {
      "",
      "Tue, 5 Mar 2024 07:08:09 GMT",    // one-digit day
      "Mon, 05 Mar 2024 07:08:09 GMT",   // wrong day name
      "Tue, 05 Mar 2024 07:08:09 UTC",   // not GMT
      "Tue, 05 Mar 2024 07:08:09 gmt",   // the zone is literal text
      "Tue, 05 Foo 2024 07:08:09 GMT",   // unknown month
      "Fri, 30 Feb 2024 07:08:09 GMT",   // no such day
      "Tue, 05 Mar 2024 24:00:00 GMT",   // hour out of range
      "Tue, 05 Mar 2024 07:60:09 GMT",   // minute out of range
      "Tue 05 Mar 2024 07:08:09 GMT ",   // comma missing
      "Tue, 05 Mar 2024 07:08:09 GMT ",  // trailing space
      "Tue, 05 Mar 2024 07-08-09 GMT",   // separators
      "Tue, 05 Mar 2O24 07:08:09 GMT",   // a letter among the digits
      "Tuesday, 05 Mar 2024 07:08:09 GMT",
      "2024-03-05T07:08:09Z",
  };
  for (const char* text : bad) {
    try {
      DateTime::ParseHttpDate(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::invalid_argument& e) {
      // Even an hour of 24 or a 30 February has to arrive here as std::invalid_argument, although
      // the constructor throws std::out_of_range for such values. The message quotes the refused
      // text in full.
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
