#pragma once

#include "engine/core/subsystem.hpp"
#include "framework/date_time.hpp"

#include <functional>

namespace Quilnar {

/// The game's local clock: what every stored date-time of the profile (claims, spins) is
/// measured against. It reads the device's local time (`DateTime::Now`) shifted by the
/// run's offset (`--clock-offset`), so the waits of the timed rewards can be tried from
/// outside; tests may hand it a source of their own. A recorded run and its replay read
/// the recording's start instead (`FollowRun`), so both see the same times whatever the
/// device's clock says. The offset and the source belong to the running engine (one run);
/// with no engine the clock is the device's. Main thread.
class LocalClock : public engine::Subsystem {
 public:
  /// The local time now, shifted by the offset.
  static DateTime Now();
  /// Shifts the clock by `offset` (may be negative) for the rest of the run.
  static void SetOffset(TickSpan offset);
  /// The same in hours (whole ticks); the command line's `--clock-offset`.
  static void SetOffsetHours(double hours);
  static TickSpan Offset();
  /// Reads `source` instead of the device's local time (the offset still applies);
  /// an empty function goes back to the device's.
  static void SetSource(std::function<DateTime()> source);
  /// Reads `start` plus the real seconds the running engine's clock (`Clock::RealTime`)
  /// counts from this call on, in place of the device's time (the offset still applies);
  /// the source of a recorded run and of its replay, which feeds the same frame lengths.
  static void FollowRun(DateTime start);

 private:
  static LocalClock* Current();
  TickSpan offset{0};
  std::function<DateTime()> source;
};

}  // namespace Quilnar
