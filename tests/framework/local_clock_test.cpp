#include "framework/local_clock.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using Quilnar::DateTime;
using Quilnar::LocalClock;

class LocalClockTest : public test::EngineFixture {};

TEST_F(LocalClockTest, TheOffsetShiftsTheRunsClockAndStopsAtTheCalendarsEnds) {
  const DateTime fixed(2027, 1, 2, 12, 0, 0);
  LocalClock::SetSource([fixed] { return fixed; });
  EXPECT_EQ(LocalClock::Now(), fixed);
  LocalClock::SetOffset(std::chrono::hours(-25));
  EXPECT_EQ(LocalClock::Now(), DateTime(2027, 1, 1, 11, 0, 0));
  LocalClock::SetOffset(std::chrono::hours(24 * 365 * 20000));
  EXPECT_EQ(LocalClock::Now(), DateTime::MaxValue());

  Restart();
  EXPECT_EQ(LocalClock::Offset(), Quilnar::TickSpan{0}) << "the offset lasts one run";
  const auto device = DateTime::Now();
  EXPECT_LT(LocalClock::Now() - device, std::chrono::seconds(5));
}

}  // namespace
