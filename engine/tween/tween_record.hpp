#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/path_curve.hpp"
#include "engine/tween/tween_types.hpp"

namespace engine {

class Random;
class SceneObject;

/// What a tween animates.
enum class TweenKind : std::uint8_t { Value, Counter, Rotation, Shake, Jump, Path, Sequence };
/// Where the numbers of a `Value` tween go.
enum class ValueSlot : std::uint8_t { Custom, Position, PositionAxis, Scale, Euler };

/// Index meaning "no tween".
inline constexpr std::uint32_t NO_TWEEN = 0xFFFFFFFFu;

/// One entry of a sequence's timeline: a tween it plays, or a call it makes.
struct SequenceItem {
  double start = 0.0;  ///< seconds into the sequence
  double end = 0.0;    ///< start + the tween's length; start for a call
  std::uint32_t child = NO_TWEEN;
  std::function<void()> call;
  bool done = false;  ///< finished (or called) in the current loop
};

/// The state of one tween. Owned by the `TweenSystem`, which keeps its time, calls its
/// callbacks and reuses the record (and the capacity of its lists) once it is over.
/// The record itself only knows how to read its start values and how to show a given
/// eased progress on its target.
struct TweenRecord {
  // Identity and place.
  std::uint32_t index = 0;          ///< its slot in the system's table (which keeps its version)
  std::uint32_t parent = NO_TWEEN;  ///< the sequence that plays it, if any
  TweenKind kind = TweenKind::Value;
  TweenClock clock = TweenClock::Game;

  // Timing.
  float delay = 0.0f;
  double duration = 0.0;  ///< one loop (a sequence: its timeline); for a speed-based tween the speed until it starts
  int loops = 1;          ///< plays, or LOOP_FOREVER
  Ease ease = DEFAULT_EASE;
  bool atSpeed = false;
  double elapsed = 0.0;  ///< seconds of its own timeline played (delay included)
  int loopIndex = 0;
  bool begun = false;  ///< start values read
  bool paused = false;
  bool busy = false;              ///< being stepped right now
  bool finishRequested = false;   ///< asked to complete while busy
  bool restartRequested = false;  ///< asked to restart while busy
  bool marked = false;            ///< picked by a kill-all-of-a-target

  // Target.
  Ref<SceneObject> target;
  std::uint32_t targetGeneration = 0;  ///< the use of the target the tween was bound to
  bool bound = false;

  // Values.
  ValueSlot slot = ValueSlot::Custom;
  Space space = Space::World;
  int axis = 0;
  int arity = 1;
  glm::vec4 start{0.0f}, end{0.0f}, from{0.0f};
  int fromArity = 0;  ///< 0: no `From` given
  std::int64_t startCount = 0, endCount = 0, fromCount = 0;
  bool hasFromCount = false;
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f}, endRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;
  std::function<std::int64_t()> getCount;
  std::function<void(std::int64_t)> setCount;

  // Jumps and shakes.
  float height = 0.0f;
  int jumps = 1;
  std::vector<glm::vec3> shakeKeys;  ///< offsets in degrees, first and last zero

  // Paths.
  std::vector<glm::vec3> points;
  PathCurve curve;
  PathOptions path;
  float pathDistance = 0.0f;  ///< where the last `Show` put the object
  int lastWaypoint = -1;      ///< the last waypoint reported in this loop

  // Sequences.
  std::vector<SequenceItem> items;
  double cursor = 0.0;     ///< seconds into the current loop of the sequence
  double lastStart = 0.0;  ///< where the last appended entry started

  // Callbacks.
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void(int)> onWaypoint;

  /// Ties the tween to `object` as it is now (see `SceneObject::Generation`).
  void Bind(SceneObject& object);
  /// The bound target, or nullptr when unbound or gone.
  SceneObject* Target() const;
  /// False when the tween is bound and its target is destroyed (or marked for it), or
  /// was handed back to a pool since the tween was bound to it.
  bool TargetAlive() const;
  /// Delay plus every loop; +infinity when looping forever.
  double Total() const;

  /// Reads the values to start from (or takes those given by `From`). False when the
  /// target is gone.
  bool ReadStart();
  /// How far the tween travels, in the units of its speed (units, degrees, counts).
  float Distance() const;
  /// Shows eased progress `e` (0 start, 1 end; overshooting eases leave [0, 1]).
  void Show(float e);
  /// Picks the shake's offsets from `random` (strength in degrees per axis).
  void BuildShake(Random& random, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut);

  /// Back to a blank record; keeps the capacity of its lists.
  void Clear();

 private:
  glm::vec4 ReadSlot() const;
  void WriteSlot(const glm::vec4& v) const;
  void WritePosition(const glm::vec3& p) const;
  void WriteRotation(const glm::quat& q) const;
  glm::quat ReadRotation() const;
  void ShowPath(float e);
};

}  // namespace engine
