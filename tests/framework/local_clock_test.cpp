#include "framework/local_clock.hpp"

#include "tests/framework/time_zone_guard.hpp"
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

// A recorded run's clock: what the device's clock or zone says afterwards does not move it;
// only the engine's real time does, a frame that lasted an hour included.
TEST_F(LocalClockTest, AFollowedRunReadsItsStartPlusTheRealTimeOfItsFramesOnly) {
  RunFrames(30);  // time before the start does not count
  const DateTime start(2027, 1, 2, 23, 59, 0);
  LocalClock::FollowRun(start);
  EXPECT_EQ(LocalClock::Now(), start);
  test::TimeZoneGuard zone("BBB-14");
  Engine().RunFrame(0.25);
  Engine().RunFrame(3600.0);
  EXPECT_EQ(LocalClock::Now(), DateTime(2027, 1, 3, 0, 59, 0, 250));
  LocalClock::SetOffset(std::chrono::hours(-25));
  EXPECT_EQ(LocalClock::Now(), DateTime(2027, 1, 1, 23, 59, 0, 250)) << "the offset still applies";
}

}  // namespace
