#include "framework/local_clock.hpp"

#include "engine/core/engine.hpp"

#include <algorithm>

namespace Quilnar {

LocalClock* LocalClock::Current() {
  if (!engine::Engine::Exists()) return nullptr;
  return &engine::Engine::Current().FindOrAddSubsystem<LocalClock>();
}

DateTime LocalClock::Now() {
  const LocalClock* clock = Current();
  const DateTime base = clock && clock->source ? clock->source() : DateTime::Now();
  if (!clock || clock->offset.count() == 0) return base;
  // An offset that would leave the calendar stops at its ends rather than failing a claim.
  const std::int64_t ticks = base.Ticks() + clock->offset.count();
  return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS));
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

}  // namespace Quilnar
