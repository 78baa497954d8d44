#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_types.hpp"

namespace engine {

class SceneObject;
class TweenSystem;
struct TweenRecord;

/// A handle to one tween (or sequence) of a `TweenSystem`, which owns the tween itself.
/// Handles are small values, copied freely. Each names one run of one tween: once the
/// tween ends (completed, killed, its target marked for destruction or handed back to
/// its pool) the handle goes stale for good, `IsActive` answers false and every other
/// call does nothing, even when the system has reused the storage for a new tween. A
/// default handle is stale.
/// A handle must not outlive the engine that made it. Main thread only.
///
/// The configuring calls return the handle, so they chain:
///   tweens.ScaleTo(button, 1.0f, 0.3f).From(0.2f).Eased(Ease::OutBack).RunOn(TweenClock::Real);
/// Timing (`Delayed`, `Looped`, `AtSpeed`, `From`) can only be changed before the tween
/// starts playing and before it joins a sequence; later changes are refused with a
/// warning. A tween inside a sequence is played by the sequence: its own clock is
/// unused and `Kill`, `Pause`, `Play` and `Restart` on it are refused (use the sequence's).
class Tween {
 public:
  Tween() = default;

  /// True from creation until the tween ends. A tween inside a sequence lives as long
  /// as its sequence.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;

  /// Ends the tween. With `complete`, it first jumps to its end (the end of the current
  /// loop when it loops forever), showing the end value and firing the callbacks still
  /// due, then its completion callback. Without, it stops where it stands and no
  /// callback fires. Safe from inside any callback, its own included.
  void Kill(bool complete = false) const;
  /// Holds the tween where it stands until `Play`.
  void Pause() const;
  void Play() const;
  /// Back to the start values and the start of the timeline (delay included), playing.
  void Restart() const;

  /// The ease of progress (default `DEFAULT_EASE`; shakes and paths default to Linear).
  Tween Eased(Ease ease) const;
  /// Waits `seconds` (on the tween's clock) before starting. The start values are read
  /// when the wait is over, not when the tween is made.
  Tween Delayed(float seconds) const;
  /// Plays `count` times in all, each time from the start values; `LOOP_FOREVER`
  /// (any negative count) never ends. 0 counts as 1.
  Tween Looped(int count) const;
  /// Which clock moves the tween (default `TweenClock::Game`).
  Tween RunOn(TweenClock clock) const;
  /// Reads the duration given at creation as a speed (units, degrees or counts per
  /// second); the duration follows from the distance once the start values are known.
  /// Not for shakes and sequences.
  Tween AtSpeed() const;
  /// Ties the tween to `object`: when the object is marked for destruction, or handed
  /// back to the pool it came from, the tween dies quietly there and then (no callbacks),
  /// so it never touches the object's next use. The transform helpers are bound to
  /// their object already.
  Tween BindTo(SceneObject& object) const;

  /// Starts from this value instead of the current one. It is shown when the tween
  /// starts (after its delay), not at once. A single number on a vector tween fills
  /// every component; other mismatches are refused with a warning. For rotations,
  /// Euler angles in degrees.
  Tween From(float value) const;
  Tween From(const glm::vec2& value) const;
  Tween From(const glm::vec3& value) const;
  Tween From(const glm::vec4& value) const;
  Tween From(std::int64_t value) const;

  /// Called once, after the end value is shown. Not called when killed without
  /// completion or when the target is destroyed. Inside a sequence: at each loop of it.
  Tween WhenDone(std::function<void()> callback) const;
  /// Called after every step that showed a new value.
  Tween EachUpdate(std::function<void()> callback) const;
  /// Paths only: called with the index of each point as the object reaches it, in
  /// order, from 0 at the start of each loop.
  Tween AtWaypoint(std::function<void(int)> callback) const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenSystem;
  Tween(TweenSystem* owner, std::uint32_t slot, std::uint32_t stamp) : system(owner), index(slot), version(stamp) {}
  /// The live record, or nullptr when stale.
  TweenRecord* Record() const;
  /// The live record when its timing may still change, else nullptr (warning names `what`).
  TweenRecord* Unstarted(const char* what) const;
  /// The live record when it is not inside a sequence, else nullptr (warning names `what`).
  TweenRecord* TopLevel(const char* what) const;
  Tween FromValue(const glm::vec4& value, int arity) const;

  TweenSystem* system = nullptr;
  std::uint32_t index = 0;
  std::uint32_t version = 0;
};

}  // namespace engine
