#include "framework/local_clock.hpp"

#include "engine/core/engine.hpp"

#include <algorithm>
#include <cmath>

namespace Quilnar {
namespace {

// A date past the calendar's ends stops at them rather than failing a claim.
DateTime Clamped(std::int64_t ticks) { return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS)); }

}  // namespace

LocalClock* LocalClock::Current() {
  if (!engine::Engine::Exists()) return nullptr;
  return &engine::Engine::Current().FindOrAddSubsystem<LocalClock>();
}

DateTime LocalClock::Now() {
  const LocalClock* clock = Current();
  const DateTime base = clock && clock->source ? clock->source() : DateTime::Now();
  if (!clock || clock->offset.count() == 0) return base;
  return Clamped(base.Ticks() + clock->offset.count());
}

void LocalClock::SetOffset(TickSpan offset) {
  if (LocalClock* clock = Current()) clock->offset = offset;
}

void LocalClock::SetOffsetHours(double hours) {
  SetOffset(TickSpan(static_cast<std::int64_t>(hours * 3600.0 * DateTime::TICKS_PER_SECOND)));
}

TickSpan LocalClock::Offset() {
  const LocalClock* clock = Current();
  return clock ? clock->offset : TickSpan{0};
}

void LocalClock::SetSource(std::function<DateTime()> source) {
  if (LocalClock* clock = Current()) clock->source = std::move(source);
}

void LocalClock::FollowRun(DateTime start) {
  if (!engine::Engine::Exists()) return;
  const double from = engine::Engine::Current().GetClock().RealTime();
  // The source lives in the engine whose clock it reads.
  SetSource([start, from] {
    const double elapsed = std::max(0.0, engine::Engine::Current().GetClock().RealTime() - from);
    const double ticks = std::min(elapsed * static_cast<double>(DateTime::TICKS_PER_SECOND),
                                  static_cast<double>(DateTime::MAX_TICKS));
    return Clamped(start.Ticks() + std::llround(ticks));
  });
}

}  // namespace Quilnar
