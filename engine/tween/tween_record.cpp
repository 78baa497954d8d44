/*
 * Reads a tween's start value, measures the distance to its end and writes the value for a given
 * eased progress. ReadStart has to run before Distance and Show, which work from the start it
 * stored; a shake also needs its keys from BuildShake. Scene objects are reached through Target,
 * so once the object is gone reads give zero or the identity rotation and writes do nothing.
 * Custom slots and counters go through their own get and set functions instead.
 */
#include "engine/tween/tween_record.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

// Start + (end - start) * e for 64-bit counts, exact at both ends and free of overflow.
std::int64_t MixCount(std::int64_t a, std::int64_t b, float e) {
  // The ends are returned untouched, so a large count cannot be rounded on its way through
  // floating point.
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  // Widening before the subtraction keeps b - a from overflowing when the counts lie far apart.
  // Back eases extrapolate: 0 to 100 at e = 1.1 gives 110.
  const long double v = static_cast<long double>(a) + (static_cast<long double>(b) - static_cast<long double>(a)) * e;
  constexpr auto lo = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
  constexpr auto hi = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
  // Overshoot can leave the 64-bit range, and llround has no defined result there, so the value is
  // capped first.
  if (v <= lo) return std::numeric_limits<std::int64_t>::min();
  if (v >= hi) return std::numeric_limits<std::int64_t>::max();
  return std::llround(v);
}

}  // namespace

// The generation is stored beside the reference so that an object reused from its pool no longer
// matches, although it is the same object in memory.
void TweenRecord::Bind(SceneObject& object) {
  target = Ref<SceneObject>(object);
  targetGeneration = object.Generation();
  bound = true;
}

SceneObject* TweenRecord::Target() const {
  SceneObject* object = target.Get();
  return object && !object->IsDestroying() && object->Generation() == targetGeneration ? object : nullptr;
}

// An unbound tween counts as alive, since it has no object to lose.
bool TweenRecord::TargetAlive() const { return !bound || Target() != nullptr; }

// The delay is waited once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5 seconds.
double TweenRecord::Total() const {
  if (loops == LOOP_FOREVER) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + duration * loops;
}

glm::vec4 TweenRecord::ReadSlot() const {
  if (slot == ValueSlot::Custom) return get ? get() : glm::vec4(0.0f);
  SceneObject* object = Target();
  if (!object) return glm::vec4(0.0f);
  const Transform& t = object->GetTransform();
  const bool world = space == Space::World;
  switch (slot) {
    case ValueSlot::Position: return glm::vec4(world ? t.Position() : t.LocalPosition(), 0.0f);
    case ValueSlot::PositionAxis: return glm::vec4((world ? t.Position() : t.LocalPosition())[axis], 0.0f, 0.0f, 0.0f);
    case ValueSlot::Scale: return glm::vec4(t.LocalScale(), 0.0f);
    case ValueSlot::Euler: return glm::vec4(world ? t.Angles() : t.LocalAngles(), 0.0f);
    case ValueSlot::Custom: break;
  }
  return glm::vec4(0.0f);
}

void TweenRecord::WriteSlot(const glm::vec4& v) const {
  if (slot == ValueSlot::Custom) {
    if (set) set(v);
    return;
  }
  SceneObject* object = Target();
  if (!object) return;
  Transform& t = object->GetTransform();
  const bool world = space == Space::World;
  switch (slot) {
    case ValueSlot::Position: WritePosition(glm::vec3(v)); break;
    case ValueSlot::PositionAxis: {
      // Only the one axis: whatever moves the others keeps doing so.
      glm::vec3 p = world ? t.Position() : t.LocalPosition();
      // The position is read afresh at each write, and only this component is replaced.
      p[axis] = v.x;
      WritePosition(p);
      break;
    }
    case ValueSlot::Scale: t.SetLocalScale(glm::vec3(v)); break;
    case ValueSlot::Euler:
      if (world)
        t.SetAngles(glm::vec3(v));
      else
        t.SetLocalAngles(glm::vec3(v));
      break;
    case ValueSlot::Custom: break;
  }
}

void TweenRecord::WritePosition(const glm::vec3& p) const {
  if (SceneObject* object = Target()) {
    if (space == Space::World)
      object->GetTransform().SetPosition(p);
    else
      object->GetTransform().SetLocalPosition(p);
  }
}

void TweenRecord::WriteRotation(const glm::quat& q) const {
  if (SceneObject* object = Target()) {
    if (space == Space::World)
      object->GetTransform().SetRotation(q);
    else
      object->GetTransform().SetLocalRotation(q);
  }
}

glm::quat TweenRecord::ReadRotation() const {
  SceneObject* object = Target();
  if (!object) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return space == Space::World ? object->GetTransform().Rotation() : object->GetTransform().LocalRotation();
}

// Returns false, with the stored start left alone, when the bound target has gone. A fromArity of
// 0 means no From value was given. A shake ignores From and swings around the rotation it finds; a
// path takes its positions from its curve.
bool TweenRecord::ReadStart() {
  if (!TargetAlive()) return false;
  switch (kind) {
    case TweenKind::Value:
    case TweenKind::Jump: start = fromArity == 0 ? ReadSlot() : from; break;
    case TweenKind::Counter: startCount = hasFromCount ? fromCount : (getCount ? getCount() : 0); break;
    case TweenKind::Rotation: startRotation = fromArity == 0 ? ReadRotation() : QuatFromEuler(glm::vec3(from)); break;
    case TweenKind::Shake: startRotation = ReadRotation(); break;
    case TweenKind::Path:
    case TweenKind::Sequence: break;
  }
  return true;
}

float TweenRecord::Distance() const {
  switch (kind) {
    case TweenKind::Value:
    case TweenKind::Jump: return glm::length(end - start);
    case TweenKind::Counter:
      // Subtracted as long double because the difference of two 64-bit counts can overflow.
      return static_cast<float>(std::fabs(static_cast<long double>(endCount) - static_cast<long double>(startCount)));
    case TweenKind::Rotation: {
      // q and -q are the same rotation, so the absolute value picks the shorter way round. The cap
      // keeps rounding from pushing acos out of its domain. A dot product of 0.7071 gives 2 * 45 =
      // 90 degrees.
      const float c = std::min(std::fabs(glm::dot(startRotation, endRotation)), 1.0f);
      return glm::degrees(2.0f * std::acos(c));
    }
    case TweenKind::Path: return curve.Length();
    case TweenKind::Shake:
    case TweenKind::Sequence: break;
  }
  return 0.0f;
}

void TweenRecord::Show(float e) {
  switch (kind) {
    // The exact end is written at 1 to avoid rounding. Between the ends e may leave 0..1 with Back
    // eases, and mix then extrapolates.
    case TweenKind::Value: WriteSlot(e == 1.0f ? end : glm::mix(start, end, e)); break;
    case TweenKind::Counter:
      if (setCount) setCount(MixCount(startCount, endCount, e));
      break;
    case TweenKind::Rotation: WriteRotation(e == 1.0f ? endRotation : glm::slerp(startRotation, endRotation, e)); break;
    case TweenKind::Shake: {
      // Needs at least two keys; BuildShake makes at least three. With 5 keys, e = 0.5 gives at =
      // 2, which is key 2. At e = 1 the index is held at 3 and the fraction is 1, so the last key
      // shows without reading past the list.
      const auto last = static_cast<float>(shakeKeys.size() - 1);
      const float at = std::clamp(e, 0.0f, 1.0f) * last;
      const auto i = std::min(static_cast<std::size_t>(at), shakeKeys.size() - 2);
      const glm::vec3 offset = glm::mix(shakeKeys[i], shakeKeys[i + 1], at - static_cast<float>(i));
      // At rest the start rotation is put back as it was, not rebuilt from angles.
      WriteRotation(offset == glm::vec3(0.0f) ? startRotation : startRotation * QuatFromEuler(offset));
      break;
    }
    case TweenKind::Jump: {
      glm::vec3 p = e == 1.0f ? glm::vec3(end) : glm::vec3(glm::mix(start, end, e));
      const float hop = e * static_cast<float>(jumps);
      const float u = hop - std::floor(hop);
      // The parabola 4u(1 - u) is 0 at each landing and 1 midway. With 2 jumps, e = 0.25 gives hop
      // = 0.5 and the full height. Outside 0..1 no hop is added, so an overshooting ease slides
      // along the straight line.
      if (e > 0.0f && e < 1.0f) p.y += height * 4.0f * u * (1.0f - u);
      WritePosition(p);
      break;
    }
    case TweenKind::Path: ShowPath(e); break;
    case TweenKind::Sequence: break;
  }
}

void TweenRecord::ShowPath(float e) {
  const float length = curve.Length();
  // Both branches clamp e, so an overshooting ease waits at the end of the path.
  pathDistance = path.constantPace ? std::clamp(e, 0.0f, 1.0f) * length : curve.DistanceAtParameter(e);
  if (e >= 1.0f) pathDistance = length;
  WritePosition(curve.PointAtDistance(pathDistance));
  if (path.faceAlong) {
    const glm::vec3 direction = curve.DirectionAtDistance(pathDistance);
    // A curve of no length has no direction, so the object keeps its rotation.
    if (direction != glm::vec3(0.0f)) WriteRotation(LookRotation(direction, path.up));
  }
}

// Uses duration, which must be set beforehand. With vibrato 10 and 0.5 seconds there are 5 swings
// and 6 keys.
void TweenRecord::BuildShake(Random& random, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut) {
  // About `vibrato` swings a second, each the other way from the last, turned aside
  // by up to `randomness` degrees; the first and last keys are the rest position.
  const int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  shakeKeys.assign(static_cast<std::size_t>(swings + 1), glm::vec3(0.0f));
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  for (int i = 1; i < swings; ++i) {
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    for (int a = 0; a < 3; ++a) {
      // Each axis draws its own deviation. With no spread and fading over 5 swings, key 1 is -0.8
      // of the strength and key 2 is +0.6.
      const float angle = 180.0f * static_cast<float>(i) + random.Range(-spread, spread);
      shakeKeys[static_cast<std::size_t>(i)][a] = strength[a] * fade * std::cos(glm::radians(angle));
    }
  }
}

// Returns the record to its defaults for reuse, dropping its callbacks and target, while its index
// and list storage survive.
void TweenRecord::Clear() {
  const std::uint32_t keepIndex = index;
  // Lists are emptied, not released, so a reused record does not allocate again.
  std::vector<glm::vec3> keys = std::move(shakeKeys);
  std::vector<glm::vec3> pts = std::move(points);
  std::vector<SequenceItem> entries = std::move(items);
  // The curve keeps its old samples as well as its storage; PathCurve::Build clears them before
  // filling it again.
  PathCurve keptCurve = std::move(curve);
  keys.clear();
  pts.clear();
  entries.clear();
  *this = TweenRecord();
  index = keepIndex;
  shakeKeys = std::move(keys);
  points = std::move(pts);
  items = std::move(entries);
  curve = std::move(keptCurve);
}

}  // namespace engine
