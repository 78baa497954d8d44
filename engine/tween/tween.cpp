/*
 * Turns a handle back into its tween's record, then sets a field on it or hands the request to the
 * TweenSystem that owns it. Each call passes one of three gates: Record asks that the tween is
 * live, TopLevel also that no sequence plays it, Unstarted also that it has not begun. When a gate
 * answers null the call does nothing, and the chaining calls still return the handle, so a chain
 * carries on past a refused step.
 */
#include "engine/tween/tween.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine {

// A record inside a sequence is returned even when its own target has gone, because it lives as
// long as the sequence.
TweenRecord* Tween::Record() const {
  TweenRecord* r = system ? system->Find(index, version) : nullptr;
  // A tween whose target has gone ends right then; the next pass only frees its record.
  return r && (r->parent != NO_TWEEN || r->TargetAlive()) ? r : nullptr;
}

TweenRecord* Tween::Unstarted(const char* what) const {
  TweenRecord* r = Record();
  // Any elapsed time closes this gate, even if begun is not yet set. A stale handle gets null
  // without a warning.
  if (r && (r->begun || r->elapsed > 0.0 || r->parent != NO_TWEEN)) {
    Log::Warning(fmt::format("{}: the tween has started or joined a sequence; its timing stays as it was", what));
    return nullptr;
  }
  return r;
}

TweenRecord* Tween::TopLevel(const char* what) const {
  TweenRecord* r = Record();
  if (r && r->parent != NO_TWEEN) {
    Log::Warning(fmt::format("{}: the tween is played by a sequence; control the sequence instead", what));
    return nullptr;
  }
  return r;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r && system->IsPlaying(*r);
}

void Tween::Kill(bool complete) const {
  if (TweenRecord* r = TopLevel("Tween::Kill")) system->Kill(*r, complete);
}

void Tween::Pause() const {
  if (TweenRecord* r = TopLevel("Tween::Pause")) r->paused = true;
}

void Tween::Play() const {
  if (TweenRecord* r = TopLevel("Tween::Play")) r->paused = false;
}

void Tween::Restart() const {
  if (TweenRecord* r = TopLevel("Tween::Restart")) system->Restart(*r);
}

Tween Tween::Eased(Ease ease) const {
  TweenRecord* r = Record();
  // Ease is not timing, so it goes through Record and can change while the tween plays or sits in
  // a sequence.
  if (r && r->kind == TweenKind::Sequence)
    Log::Warning("Tween::Eased: a sequence keeps time evenly; ease its entries instead");
  else if (r)
    r->ease = ease;
  return *this;
}

Tween Tween::Delayed(float seconds) const {
  if (TweenRecord* r = Unstarted("Tween::Delayed")) {
    // NaN and infinity are refused along with negatives. A refused value also wipes a delay set
    // earlier.
    if (std::isfinite(seconds) && seconds >= 0.0f) {
      r->delay = seconds;
    } else {
      Log::Warning(fmt::format("Tween::Delayed: {} is not a number of seconds >= 0; no delay is used", seconds));
      r->delay = 0.0f;
    }
  }
  return *this;
}

Tween Tween::Looped(int count) const {
  // For example -3 becomes LOOP_FOREVER, 0 becomes 1 and 4 stays 4.
  if (TweenRecord* r = Unstarted("Tween::Looped")) r->loops = count < 0 ? LOOP_FOREVER : (count == 0 ? 1 : count);
  return *this;
}

Tween Tween::RunOn(TweenClock clock) const {
  if (TweenRecord* r = TopLevel("Tween::RunOn")) r->clock = clock;
  return *this;
}

Tween Tween::AtSpeed() const {
  TweenRecord* r = Unstarted("Tween::AtSpeed");
  // A null record must miss both branches: Unstarted has already warned if a warning was due.
  if (r && (r->kind == TweenKind::Shake || r->kind == TweenKind::Sequence))
    Log::Warning("Tween::AtSpeed: shakes and sequences have no distance; the duration stays a duration");
  else if (r)
    r->atSpeed = true;
  return *this;
}

Tween Tween::BindTo(SceneObject& object) const {
  if (TweenRecord* r = Record()) {
    r->Bind(object);
  }
  return *this;
}

Tween Tween::FromValue(const glm::vec4& value, int arity) const {
  TweenRecord* r = Unstarted("Tween::From");
  if (!r) return *this;
  const bool vectorKind = r->kind == TweenKind::Value || r->kind == TweenKind::Jump || r->kind == TweenKind::Rotation;
  // A single number fits a vector tween of any arity; otherwise the component counts must match.
  if (!vectorKind || (arity != r->arity && arity != 1)) {
    Log::Warning(
        fmt::format("Tween::From: a value of {} component(s) does not fit this tween; it starts from "
                    "where it stands",
                    arity));
    return *this;
  }
  glm::vec4 from(0.0f);
  // From(0.2f) on a three-component tween gives (0.2, 0.2, 0.2, 0). Unused components stay 0,
  // which matters because Distance measures all four.
  for (int i = 0; i < r->arity; ++i) from[i] = arity == 1 ? value.x : value[i];
  r->from = from;
  // A non-zero fromArity is what tells ReadStart to use `from` instead of reading the target.
  r->fromArity = r->arity;
  return *this;
}

Tween Tween::From(float value) const { return FromValue(glm::vec4(value, 0.0f, 0.0f, 0.0f), 1); }
Tween Tween::From(const glm::vec2& value) const { return FromValue(glm::vec4(value, 0.0f, 0.0f), 2); }
Tween Tween::From(const glm::vec3& value) const { return FromValue(glm::vec4(value, 0.0f), 3); }
Tween Tween::From(const glm::vec4& value) const { return FromValue(value, 4); }

Tween Tween::From(std::int64_t value) const {
  TweenRecord* r = Unstarted("Tween::From");
  if (r && r->kind == TweenKind::Counter) {
    // Kept as a 64-bit integer, since a float cannot hold every count above 16777216. The separate
    // flag lets 0 be a valid start.
    r->fromCount = value;
    r->hasFromCount = true;
  } else if (r) {
    Log::Warning("Tween::From: a whole count fits only a counter; the tween starts from where it stands");
  }
  return *this;
}

Tween Tween::WhenDone(std::function<void()> callback) const {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween Tween::EachUpdate(std::function<void()> callback) const {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::AtWaypoint(std::function<void(int)> callback) const {
  if (TweenRecord* r = Record()) r->onWaypoint = std::move(callback);
  return *this;
}

}  // namespace engine
