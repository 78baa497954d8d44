/*
 * Builds a timeline by writing entries into the sequence's record. Each call first asks Building
 * for the record and does nothing without one. Two fields carry the position from call to call:
 * duration is the current end, where Then and ThenCall place entries, and lastStart is where With
 * places them.
 */
#include "engine/tween/sequence.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine {
namespace {

double Seconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning(fmt::format("{}: {} is not a number of seconds >= 0; 0 is used", what, seconds));
  return 0.0;
}

}  // namespace

TweenRecord* Sequence::Building(const char* what) const {
  TweenRecord* r = Record();
  // A handle whose record is gone is ignored without a warning.
  if (!r) return nullptr;
  if (r->kind != TweenKind::Sequence || r->begun || r->elapsed > 0.0 || r->parent != NO_TWEEN) {
    Log::Warning(
        fmt::format("{}: the sequence has started playing or is inside another sequence; nothing "
                    "was added",
                    what));
    return nullptr;
  }
  return r;
}

Sequence Sequence::Then(Tween tween) const {
  if (TweenRecord* s = Building("Sequence::Then"))
    system->AddToSequence(*s, tween, s->duration, true, "Sequence::Then");
  return *this;
}

Sequence Sequence::With(Tween tween) const {
  if (TweenRecord* s = Building("Sequence::With"))
    system->AddToSequence(*s, tween, s->lastStart, false, "Sequence::With");
  return *this;
}

Sequence Sequence::At(float seconds, Tween tween) const {
  if (TweenRecord* s = Building("Sequence::At"))
    system->AddToSequence(*s, tween, Seconds(seconds, "Sequence::At"), false, "Sequence::At");
  return *this;
}

Sequence Sequence::Wait(float seconds) const {
  if (TweenRecord* s = Building("Sequence::Wait")) {
    // Must be read before duration grows, so that a following With starts where the wait starts.
    // With duration 2, Wait(0.5) leaves lastStart at 2 and duration at 2.5.
    s->lastStart = s->duration;
    s->duration += Seconds(seconds, "Sequence::Wait");
  }
  return *this;
}

Sequence Sequence::ThenCall(std::function<void()> callback) const {
  if (TweenRecord* s = Building("Sequence::ThenCall"))
    s->items.push_back({s->duration, s->duration, NO_TWEEN, std::move(callback), false});
  return *this;
}

Sequence Sequence::CallAt(float seconds, std::function<void()> callback) const {
  if (TweenRecord* s = Building("Sequence::CallAt")) {
    const double at = Seconds(seconds, "Sequence::CallAt");
    s->items.push_back({at, at, NO_TWEEN, std::move(callback), false});
    // Stretches the timeline to reach a call placed past its end: duration 2 with a call at 3
    // becomes 3.
    s->duration = std::max(s->duration, at);
  }
  return *this;
}

}  // namespace engine
