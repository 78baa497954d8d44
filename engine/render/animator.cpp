#include "engine/render/animator.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr int MAX_TRANSITIONS_PER_STEP = 8;  // guards against states chaining to each other in one step
constexpr double MAX_CYCLES_PER_STEP = 16.0;  // a huge step on a short loop skips cycles nobody could see
const std::string NO_STATE;

}  // namespace

void Animator::AddState(AnimatorState state) {
  if (state.name.empty()) throw std::invalid_argument("animator state: the name is empty");
  if (!(state.length > 0.0f))
    throw std::invalid_argument("animator state '" + state.name + "': the length must be above 0 seconds, got " +
                                std::to_string(state.length));
  const std::string playing = current ? current->state.name : std::string();
  auto it = std::find_if(states.begin(), states.end(), [&](const Entry& e) { return e.state.name == state.name; });
  if (it != states.end()) {
    it->state = std::move(state);
    it->events.clear();
  } else {
    states.push_back(Entry{std::move(state), {}});
  }
  current = playing.empty() ? nullptr : FindState(playing);  // the vector may have moved
  ++changes;
}

void Animator::SetDefaultState(std::string name) {
  defaultState = std::move(name);
  if (!current && TakesPart() && !defaultState.empty()) Play(defaultState);
}

void Animator::AddEvent(std::string_view state, float time, std::function<void()> callback) {
  auto it = std::find_if(states.begin(), states.end(), [&](const Entry& e) { return e.state.name == state; });
  if (it == states.end())
    throw std::invalid_argument("animator event: there is no state '" + std::string(state) + "'");
  const float at = std::clamp(time, 0.0f, 1.0f);
  auto pos = std::upper_bound(it->events.begin(), it->events.end(), at,
                              [](float t, const Event& e) { return t < e.time; });
  it->events.insert(pos, Event{at, std::move(callback)});
  ++changes;
}

const Animator::Entry* Animator::FindState(std::string_view name) const {
  for (const Entry& e : states)
    if (e.state.name == name) return &e;
  return nullptr;
}

bool Animator::Play(std::string_view state, float time) {
  const Entry* entry = FindState(state);
  if (!entry) {
    Log::Warning("animator on '" + Name() + "' has no state '" + std::string(state) + "'");
    return false;
  }
  current = entry;
  progress = entry->state.loop ? std::max(time, 0.0f) : std::clamp(time, 0.0f, 1.0f);
  fromInclusive = true;
  ++changes;
  return true;
}

const std::string& Animator::CurrentState() const { return current ? current->state.name : NO_STATE; }

bool Animator::IsAtEnd() const { return current && !current->state.loop && progress >= 1.0f; }

void Animator::Enabled() {
  if (!current && !defaultState.empty()) Play(defaultState);
}

void Animator::Disabled() {
  // A pooled model comes back in its default state.
  current = nullptr;
  progress = 0.0f;
}

void Animator::Frame() {
  const Clock& clock = GetEngine().GetClock();
  Advance(useRealTime ? clock.UnscaledTickSeconds() : clock.TickSeconds());
}

void Animator::Advance(float seconds) {
  double left = seconds;
  for (int transitions = 0; current && left > 0.0 && transitions <= MAX_TRANSITIONS_PER_STEP; ++transitions) {
    const Entry& entry = *current;
    const double rate = static_cast<double>(speed) * entry.state.speed / entry.state.length;  // normalized per second
    if (rate <= 0.0) return;
    const double from = progress;
    double to = from + std::min(left * rate, MAX_CYCLES_PER_STEP);
    const bool reachedEnd = !entry.state.loop && to >= 1.0;
    if (reachedEnd) {
      left -= (1.0 - from) / rate;
      to = 1.0;
    } else {
      left = 0.0;
    }
    if (!(from >= 1.0 && reachedEnd)) {  // a state held at its end fires nothing more
      progress = static_cast<float>(to);
      if (!FireEvents(entry, from, to)) return;  // a callback played another state, edited states or destroyed us
    }
    fromInclusive = false;
    if (!reachedEnd || entry.state.next.empty() || !Play(entry.state.next)) return;
  }
}

// Fires the events met between `from` and `to`, in time order. Returns false when a
// callback left this animator unable to go on (destroyed or switched off).
bool Animator::FireEvents(const Entry& entry, double from, double to) {
  const std::uint64_t before = changes;
  const double firstCycle = std::floor(from);
  for (double cycle = entry.state.loop ? firstCycle : 0.0; cycle <= to; cycle += 1.0) {
    for (const Event& event : entry.events) {
      const double at = cycle + event.time;
      // (from, to], and [from, to] on the first step of a play so that an event at the
      // start time fires too.
      const bool afterStart = fromInclusive ? at >= from : at > from;
      if (!afterStart || at > to) continue;
      try {
        if (event.callback) event.callback();
      } catch (const std::exception& e) {
        Log::Exception(e, "animator event on '" + Name() + "'");
      }
      if (changes != before || IsDestroying() || !TakesPart()) return false;
    }
    if (!entry.state.loop) break;
  }
  return true;
}

}  // namespace engine
