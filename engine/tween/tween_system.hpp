#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/slot_table.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_record.hpp"
#include "engine/tween/tween_types.hpp"

namespace engine {

class SceneObject;

/// Values a generic tween animates.
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

/// Runs every tween of the engine: game-time and real-time tweens after each frame's
/// routines, physics-clock tweens in each physics step after the components'
/// `PhysicsStep()` and before the world steps (so the step carries what they move). Owns the tweens; callers hold
/// `Tween` handles. Found or added on first use through `Of`.
///
/// Callbacks run inside the steps and may start, kill or restart any tween, their own
/// included. A tween started inside a step is first stepped by the next pass. An
/// exception thrown by a callback, getter or setter is logged and kills that tween.
///
/// Storage is kept and reused: after warm-up, stepping tweens allocates nothing
/// (callbacks are stored when a tween is made, never per step). Main thread only.
class TweenSystem final : public Subsystem {
 public:
  /// The engine's tween system, added to it on first use.
  static TweenSystem& Of(Engine& engine = Engine::Current());

  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Generic tweens: the value goes through `get` (read once, when the tween starts)
  // and `set` (every step). For opacities, fill amounts, sizes, colours (RGBA as
  // glm::vec4), camera angles and the like. Bind them (`BindTo`) to the object whose
  // values the functions touch, so they die with it. Empty functions: error logged,
  // stale handle returned. Durations in seconds; negative ones count as 0.

  template <TweenValue T>
  Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T end,
           float duration) {
    if (!get || !set) return Refuse("TweenSystem::To");
    return MakeValue([g = std::move(get)] { return Widen(g()); },
                     [s = std::move(set)](const glm::vec4& v) { s(Narrow<T>(v)); }, Widen(end), Arity<T>(), duration);
  }
  /// As `To`, from a getter and a setter given as plain callables (never empty): they are
  /// wrapped once, so callables that hold no more than a `Ref` take no heap storage (the
  /// interface's fades, which run mid-match).
  template <TweenValue T, class Get, class Set>
  Tween ToWith(Get get, Set set, T end, float duration) {
    return MakeValue([g = std::move(get)] { return Widen(g()); },
                     [s = std::move(set)](const glm::vec4& v) { s(Narrow<T>(v)); }, Widen(end), Arity<T>(), duration);
  }
  /// A 64-bit counter from its current value to `end` (rounded to whole counts).
  Tween Count(std::function<std::int64_t()> get, std::function<void(std::int64_t)> set, std::int64_t end,
              float duration);

  // Transform helpers, bound to `object`.

  /// Moves the position (world or local) to `end`.
  Tween MoveTo(SceneObject& object, const glm::vec3& end, float duration, Space space = Space::World);
  /// Moves one axis of the position; the other axes are left to whatever else moves them.
  Tween MoveAxisTo(SceneObject& object, Axis axis, float end, float duration, Space space = Space::World);
  /// Scales the local scale to `end`.
  Tween ScaleTo(SceneObject& object, const glm::vec3& end, float duration);
  Tween ScaleTo(SceneObject& object, float end, float duration) { return ScaleTo(object, glm::vec3(end), duration); }
  /// Turns to the Euler angles `end` (degrees). `Turn::Full` goes through the angles
  /// themselves, so it can make whole turns; `Turn::Shortest` takes the short way.
  Tween RotateTo(SceneObject& object, const glm::vec3& end, float duration, Space space = Space::World,
                 Turn turn = Turn::Shortest);
  /// Shakes the local rotation about where it is and ends exactly there. `strength` is
  /// the widest swing in degrees per axis, `vibrato` swings per second, `randomness`
  /// how far (0..180 degrees) each swing may turn aside from straight back, `fadeOut`
  /// narrows the swings toward the end. The swings come from the engine's cosmetic
  /// random stream: a seeded run replays them, and adding or removing a shake never
  /// changes the game stream's later draws.
  Tween Shake(SceneObject& object, float duration, const glm::vec3& strength, int vibrato = 10,
              float randomness = 90.0f, bool fadeOut = true);
  /// Moves to `end` in `jumps` hops (at least 1), each rising `height` above the straight line.
  Tween JumpTo(SceneObject& object, const glm::vec3& end, float height, int jumps, float duration,
               Space space = Space::World);
  /// Runs along a smooth curve through `points` (copied), starting at the first. Speed
  /// (`AtSpeed`) is along the curve. Report points with `AtWaypoint`. No points: error
  /// logged, stale handle returned.
  Tween FollowPath(SceneObject& object, std::span<const glm::vec3> points, float duration,
                   const PathOptions& options = {});

  /// A new, empty sequence (see `Sequence`).
  Sequence NewSequence();

  /// Kills every tween bound to `object` (see `Tween::Kill`); returns how many there were.
  /// Tweens inside sequences go with their sequence and are not counted.
  int KillAllOf(SceneObject& object, bool complete = false);
  /// Tweens alive, sequences counted once (their entries not).
  std::size_t ActiveCount() const;
  /// Makes room for `count` tweens at once, so none of them allocates a record later.
  void Reserve(std::size_t count);

  void Frame(float gameSeconds, float realSeconds) override;
  void BeforePhysicsStep(float seconds) override;

 private:
  friend class Tween;
  friend class Sequence;
  using Entry = SlotKey;
  class Depth;

  // Making tweens.
  static glm::vec4 Widen(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static glm::vec4 Widen(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
  static glm::vec4 Widen(const glm::vec3& v) { return {v, 0.0f}; }
  static glm::vec4 Widen(const glm::vec4& v) { return v; }
  template <class T>
  static T Narrow(const glm::vec4& v) {
    if constexpr (std::same_as<T, float>)
      return v.x;
    else
      return T(v);
  }
  template <class T>
  static constexpr int Arity() {
    if constexpr (std::same_as<T, float>)
      return 1;
    else
      return T::length();
  }
  Tween Refuse(const char* what);
  Tween MakeValue(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                  int arity, float duration);
  TweenRecord& Allocate(TweenKind kind, float duration, const char* what);
  TweenRecord& AllocateOn(SceneObject& object, TweenKind kind, float duration, const char* what);
  Tween HandleOf(const TweenRecord& r) { return Tween(this, r.index, records.KeyOf(r.index).version); }
  TweenRecord* Find(std::uint32_t index, std::uint32_t version);
  /// From creation until the tween ends; a record that ended meanwhile waits for `Settle`.
  bool Alive(const TweenRecord& r) const { return records.InUse(r.index); }

  // Time keeping.
  void RunPass(bool physics, float gameSeconds, float realSeconds);
  void Step(TweenRecord& r, double seconds);
  void StepGuarded(TweenRecord& r, double seconds);
  bool Drive(TweenRecord& r, double time);
  bool PlayTo(TweenRecord& r, double time);
  bool Begin(TweenRecord& r);
  void ShowAt(TweenRecord& r, double local);
  void ReportWaypoints(TweenRecord& r);
  void AdvanceSequence(TweenRecord& s, double local);
  void ProcessSequenceAt(TweenRecord& s, double at);
  void Rewind(TweenRecord& r);
  void ResetTimeline(TweenRecord& r);
  void Conclude(TweenRecord& r, bool reachedEnd);

  // Life and control.
  void Kill(TweenRecord& r, bool complete);
  void Restart(TweenRecord& r);
  void LoseTarget(TweenRecord& r);
  void End(TweenRecord& r);
  void MarkDead(TweenRecord& r);
  void Release(TweenRecord& r);
  void Settle();
  bool AddToSequence(TweenRecord& s, const Tween& tween, double start, bool appended, const char* what);
  bool IsPlaying(const TweenRecord& r) const;

  Engine* engine;
  SlotTable<std::unique_ptr<TweenRecord>> records;  // made by Reserve; reused, never freed
  std::vector<Entry> running;           // top-level tweens in the order made
  std::vector<Entry> added;             // made during a pass; run from the next one
  std::vector<std::uint32_t> released;  // ended during a pass; reused after it
  int depth = 0;                        // > 0 while stepping or running callbacks
};

}  // namespace engine
