#pragma once

#include "engine/core/component.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One state of an `Animator`: a named clip of a given length.
struct AnimatorState {
  AnimatorState(std::string name, float length, bool loop = false, float speed = 1.0f, std::string next = {})
      : name(std::move(name)), length(length), loop(loop), speed(speed), next(std::move(next)) {}

  std::string name;
  float length = 1.0f;  ///< seconds at speed 1; above 0
  bool loop = false;
  float speed = 1.0f;   ///< this state's own speed factor
  std::string next;     ///< a one-shot state goes on to this one when it ends ("" stays at its end)
};

/// Plays named states (the clips of a model: run, eat, die, a hammer swing) on the game
/// clock, or on the real clock when asked, and fires timed events inside them, such as
/// the moment a swing hits. The clips' poses are drawn by the renderer from the state's
/// name and normalized time; headless, the timing and events work all the same.
///
/// Normalized time is the position in the state: 0 at its start, 1 at its end. A
/// one-shot state stops at 1; a looping state counts on (1.5 is halfway through the
/// second cycle), and its events fire on every cycle.
class Animator final : public Component {
 public:
  /// Adds a state, or replaces the one of the same name (with its events). Throws
  /// std::invalid_argument naming the state when its name is empty or its length is not above 0.
  void AddState(AnimatorState state);
  bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
  /// The state played whenever the animator comes on with nothing playing.
  void SetDefaultState(std::string name);

  /// Calls `callback` when the state passes `progress` (clamped to [0, 1]).
  /// Throws std::invalid_argument naming the state when there is no such state.
  void AddEvent(std::string_view state, float progress, std::function<void()> callback);

  /// Plays a state from a normalized time, restarting it when it is already playing.
  /// An unknown state logs a warning naming it and the object, and changes nothing.
  bool Play(std::string_view state, float progress = 0.0f);
  /// The state playing; "" before the first play.
  const std::string& CurrentState() const;
  bool IsPlaying(std::string_view state) const { return current && current->state.name == state; }
  float Progress() const { return progress; }
  /// True when a one-shot state has reached its end and stays there.
  bool IsAtEnd() const;

  /// Speed of every state; 1 is normal, 0 freezes; negative values count as 0.
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value > 0.0f ? value : 0.0f; }
  bool UsesRealTime() const { return useRealTime; }
  void SetUsesRealTime(bool on) { useRealTime = on; }

 protected:
  void Enabled() override;
  void Disabled() override;
  void Frame() override;

 private:
  struct Event {
    float time;
    std::function<void()> callback;
  };
  struct Entry {
    AnimatorState state;
    std::vector<Event> events;  // by time
  };

  const Entry* FindState(std::string_view name) const;
  void Advance(float seconds);
  bool FireEvents(const Entry& entry, double from, double to);

  std::vector<Entry> states;
  std::string defaultState;
  const Entry* current = nullptr;
  float progress = 0.0f;
  float speed = 1.0f;
  bool useRealTime = false;
  bool fromInclusive = false;    // the first step after a play fires events at its start time
  std::uint64_t changes = 0;     // plays and edits; one made by an event callback ends the step that fired it
};

}  // namespace engine
