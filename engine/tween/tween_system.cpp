#include "engine/tween/tween_system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

// A step that ends within this of a loop's end counts as reaching it, so that sums of
// float frame lengths (50 × 0.02f falls just short of 1 s) still end on time.
constexpr double TIME_EPSILON = 1e-5;
constexpr std::size_t INITIAL_RECORDS = 128;
constexpr std::size_t SEQUENCE_ROOM = 4;

// A step passing at most this many whole loops plays each; one passing more passes them over.
constexpr double LOOPS_PLAYED_ONE_BY_ONE = 64.0;

// A step far longer than a loop (the first frame after a long time away) lands in the loop
// it ends in at once instead of playing every loop between, which could take for ever; the
// loops passed over show nothing and call nothing. A looping-forever tween's timeline is
// moved back by the whole loops passed, so its loop count never overflows.
void PassWholeLoops(TweenRecord& r, double& time) {
  const double ahead = time - (r.delay + r.duration * r.loopIndex);
  const double whole = std::floor(ahead / r.duration);
  if (!(whole > LOOPS_PLAYED_ONE_BY_ONE)) return;
  if (r.loops != LOOP_FOREVER) {
    r.loopIndex += static_cast<int>(std::min(whole, static_cast<double>(r.loops - 1 - r.loopIndex)));
    return;
  }
  const double into = std::fmod(ahead, r.duration);
  time = r.delay + r.duration * r.loopIndex + into;
  r.elapsed = time;
}

// Catches negative, infinite and NaN input. With a duration of 0 the tween shows its end at its
// first step after the delay.
float SanitizedDuration(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning(fmt::format("{}: duration {} is not a number of seconds >= 0; 0 is used", what, seconds));
  return 0.0f;
}

// Marks a record as being stepped for as long as it lives, exceptions included.
class Busy {
 public:
  // The earlier flag is kept and put back, so a nested guard does not clear the mark of the outer
  // one.
  explicit Busy(TweenRecord& r) : record(r), was(r.busy) { r.busy = true; }
  ~Busy() { record.busy = was; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenRecord& record;
  bool was;
};

}  // namespace

// Holds records ended meanwhile until the outermost step or callback has returned.
class TweenSystem::Depth {
 public:
  explicit Depth(TweenSystem& s) : system(s) { ++system.depth; }
  ~Depth() {
    // Inner scopes only lower the count; settling there would reuse records that an outer step
    // still refers to.
    if (--system.depth == 0) system.Settle();
  }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  TweenSystem& system;
};

TweenSystem& TweenSystem::Of(Engine& engine) {
  return engine.FindOrAddSubsystem<TweenSystem>(engine);
}

TweenSystem::TweenSystem(Engine& owner) : engine(&owner) { Reserve(INITIAL_RECORDS); }

TweenSystem::~TweenSystem() = default;

void TweenSystem::Reserve(std::size_t count) {
  running.reserve(count);
  added.reserve(count);
  released.reserve(count);
  const std::size_t first = records.Size();
  records.Reserve(count);
  for (auto i = static_cast<std::uint32_t>(first); i < records.Size(); ++i) {
    records[i] = std::make_unique<TweenRecord>();
    records[i]->index = i;
    // Any record may become a sequence: a few entries' room, taken now, keeps the
    // sequences of the interface (counters, banners) off the heap during play.
    records[i]->items.reserve(SEQUENCE_ROOM);
  }
}

std::size_t TweenSystem::ActiveCount() const {
  std::size_t n = 0;
  for (std::uint32_t i = 0; i < records.Size(); ++i)
    if (records.InUse(i) && records[i]->parent == NO_TWEEN && records[i]->TargetAlive()) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------
// Making tweens

Tween TweenSystem::Refuse(const char* what) {
  Log::Error(fmt::format("{}: a getter and a setter are both needed; no tween was made", what));
  return {};
}

TweenRecord& TweenSystem::Allocate(TweenKind kind, float duration, const char* what) {
  if (records.FreeCount() == 0) Reserve(records.Size() * 2);
  const SlotKey key = records.Take();
  TweenRecord& r = *records[key.index];
  r.kind = kind;
  r.duration = SanitizedDuration(duration, what);
  if (kind == TweenKind::Shake || kind == TweenKind::Path || kind == TweenKind::Sequence) r.ease = Ease::Linear;
  (depth > 0 ? added : running).push_back(key);
  return r;
}

TweenRecord& TweenSystem::AllocateOn(SceneObject& object, TweenKind kind, float duration, const char* what) {
  TweenRecord& r = Allocate(kind, duration, what);
  r.Bind(object);
  return r;
}

TweenRecord* TweenSystem::Find(std::uint32_t index, std::uint32_t version) {
  std::unique_ptr<TweenRecord>* r = records.Find({index, version});
  return r ? r->get() : nullptr;
}

Tween TweenSystem::MakeValue(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                             const glm::vec4& end, int arity, float duration) {
  TweenRecord& r = Allocate(TweenKind::Value, duration, "TweenSystem::To");
  r.get = std::move(get);
  r.set = std::move(set);
  r.end = end;
  r.arity = arity;
  return HandleOf(r);
}

Tween TweenSystem::Count(std::function<std::int64_t()> get, std::function<void(std::int64_t)> set, std::int64_t end,
                         float duration) {
  if (!get || !set) return Refuse("TweenSystem::Count");
  TweenRecord& r = Allocate(TweenKind::Counter, duration, "TweenSystem::Count");
  r.getCount = std::move(get);
  r.setCount = std::move(set);
  r.endCount = end;
  return HandleOf(r);
}

Tween TweenSystem::MoveTo(SceneObject& object, const glm::vec3& end, float duration, Space space) {
  TweenRecord& r = AllocateOn(object, TweenKind::Value, duration, "TweenSystem::MoveTo");
  r.slot = ValueSlot::Position;
  r.space = space;
  r.arity = 3;
  r.end = glm::vec4(end, 0.0f);
  return HandleOf(r);
}

Tween TweenSystem::MoveAxisTo(SceneObject& object, Axis axis, float end, float duration, Space space) {
  TweenRecord& r = AllocateOn(object, TweenKind::Value, duration, "TweenSystem::MoveAxisTo");
  r.slot = ValueSlot::PositionAxis;
  r.space = space;
  r.axis = static_cast<int>(axis);
  // The target coordinate sits in x whatever the axis; `axis` only picks the component of the
  // position that is read and written.
  r.end = glm::vec4(end, 0.0f, 0.0f, 0.0f);
  return HandleOf(r);
}

Tween TweenSystem::ScaleTo(SceneObject& object, const glm::vec3& end, float duration) {
  TweenRecord& r = AllocateOn(object, TweenKind::Value, duration, "TweenSystem::ScaleTo");
  r.slot = ValueSlot::Scale;
  r.arity = 3;
  r.end = glm::vec4(end, 0.0f);
  return HandleOf(r);
}

// A full turn mixes the Euler angles as plain numbers, while the other mode mixes quaternions and
// takes the shorter way. From 0 to 270 degrees about one axis, the first turns 270 forward and the
// second 90 back.
Tween TweenSystem::RotateTo(SceneObject& object, const glm::vec3& end, float duration, Space space, Turn turn) {
  const bool full = turn == Turn::Full;
  TweenRecord& r = AllocateOn(object, full ? TweenKind::Value : TweenKind::Rotation, duration, "TweenSystem::RotateTo");
  r.space = space;
  r.arity = 3;
  if (full) {
    r.slot = ValueSlot::Euler;
    r.end = glm::vec4(end, 0.0f);
  } else {
    r.endRotation = QuatFromEuler(end);
  }
  return HandleOf(r);
}

Tween TweenSystem::Shake(SceneObject& object, float duration, const glm::vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
  TweenRecord& r = AllocateOn(object, TweenKind::Shake, duration, "TweenSystem::Shake");
  r.space = Space::Local;
  r.BuildShake(engine->CosmeticRandom(), strength, std::max(vibrato, 1), randomness, fadeOut);
  return HandleOf(r);
}

Tween TweenSystem::JumpTo(SceneObject& object, const glm::vec3& end, float height, int jumps, float duration,
                          Space space) {
  TweenRecord& r = AllocateOn(object, TweenKind::Jump, duration, "TweenSystem::JumpTo");
  r.slot = ValueSlot::Position;
  r.space = space;
  r.arity = 3;
  r.end = glm::vec4(end, 0.0f);
  r.height = height;
  r.jumps = std::max(jumps, 1);
  return HandleOf(r);
}

Tween TweenSystem::FollowPath(SceneObject& object, std::span<const glm::vec3> points, float duration,
                              const PathOptions& options) {
  if (points.empty()) {
    Log::Error(fmt::format("TweenSystem::FollowPath: no points given for \"{}\"; no tween was made", object.Name()));
    return {};
  }
  TweenRecord& r = AllocateOn(object, TweenKind::Path, duration, "TweenSystem::FollowPath");
  r.space = options.space;
  r.path = options;
  // The record keeps its own copy, so the caller's points need not outlive this call.
  r.points.assign(points.begin(), points.end());
  r.curve.Build(r.points, options.samplesPerSegment, options.closed);
  return HandleOf(r);
}

Sequence TweenSystem::NewSequence() {
  TweenRecord& r = Allocate(TweenKind::Sequence, 0.0f, "TweenSystem::NewSequence");
  return Sequence(this, r.index, records.KeyOf(r.index).version);
}

bool TweenSystem::AddToSequence(TweenRecord& s, const Tween& tween, double start, bool appended, const char* what) {
  TweenRecord* c = tween.Record();
  if (!c || c == &s || c->parent != NO_TWEEN || c->begun || c->elapsed > 0.0) {
    Log::Warning(
        fmt::format("{}: the tween is not a fresh one (ended, started, in a sequence, or the "
                    "sequence itself); it was not added",
                    what));
    return false;
  }
  // An endless entry would have an infinite end, and the sequence could then never finish.
  if (c->loops == LOOP_FOREVER) {
    Log::Warning(fmt::format("{}: a tween that loops forever plays once inside a sequence", what));
    c->loops = 1;
  }
  if (c->atSpeed) {
    // The timeline needs its length now: measure from where the values stand now.
    Depth callbacks(*this);
    const double speed = c->duration;
    try {
      // A distance of 10 at speed 4 becomes 2.5 seconds. `begun` stays false, so the start values
      // are read again when the entry plays, but the length stays as measured here.
      c->duration = c->ReadStart() && speed > 0.0 ? c->Distance() / speed : 0.0;
    } catch (const std::exception& e) {
      Log::Exception(e, what);
      End(*c);
      return false;
    }
    c->atSpeed = false;
  }
  // From here on the passes skip the tween, and the next `Settle` drops it from `running`.
  c->parent = s.index;
  // The length includes the delay and all loops: placed at 1 with a delay of 0.5 and two loops of
  // 1 s, the entry ends at 3.5.
  const double end = start + c->Total();
  s.items.push_back({start, end, c->index, {}, false});
  if (appended) s.lastStart = start;
  // Entries may overlap, so the sequence lasts until the latest end, not for the sum of the
  // lengths.
  s.duration = std::max(s.duration, end);
  return true;
}

// ---------------------------------------------------------------------------------------
// Time keeping

void TweenSystem::Frame(float gameSeconds, float realSeconds) { RunPass(false, gameSeconds, realSeconds); }

void TweenSystem::BeforePhysicsStep(float seconds) { RunPass(true, seconds, seconds); }

void TweenSystem::RunPass(bool physics, float gameSeconds, float realSeconds) {
  Depth pass(*this);
  // Tweens made during the pass go to `added`, so `running` holds still while walked.
  for (std::size_t i = 0; i < running.size(); ++i) {
    // Entries of tweens that ended earlier in this pass are still listed; the lookup skips them.
    TweenRecord* r = Find(running[i].index, running[i].version);
    if (!r || r->parent != NO_TWEEN || (r->clock == TweenClock::PhysicsStep) != physics) continue;
    if (!r->TargetAlive())
      LoseTarget(*r);  // paused ones too: nothing would ever free them
    else if (!r->paused)
      StepGuarded(*r, r->clock == TweenClock::Real ? realSeconds : gameSeconds);
  }
}

void TweenSystem::StepGuarded(TweenRecord& r, double seconds) {
  try {
    Step(r, seconds);
  } catch (const std::exception& e) {
    Log::Exception(e, "tween step");
    if (Alive(r)) End(r);
  } catch (...) {
    Log::Error("tween step: an unknown exception was thrown; the tween was killed");
    if (Alive(r)) End(r);
  }
}

void TweenSystem::Step(TweenRecord& r, double seconds) {
  Busy busy(r);
  // A length beyond a float's range arrives as infinity: the longest finite step stands in,
  // so the timeline's arithmetic never turns into NaN.
  constexpr double LONGEST = std::numeric_limits<double>::max();
  if (!(seconds <= LONGEST)) seconds = seconds > 0.0 ? LONGEST : 0.0;
  const bool reachedEnd = Drive(r, r.elapsed + seconds);
  if (!Alive(r)) return;
  if (reachedEnd || r.finishRequested) return Conclude(r, reachedEnd);
  if (r.restartRequested) Restart(r);
}

bool TweenSystem::Drive(TweenRecord& r, double time) {
  r.elapsed = time;
  const bool reachedEnd = PlayTo(r, time);
  if (Alive(r) && r.begun && r.onUpdate) r.onUpdate();
  return reachedEnd && Alive(r);
}

bool TweenSystem::PlayTo(TweenRecord& r, double time) {
  if (time < r.delay) return false;
  if (!r.begun && !Begin(r)) return false;
  for (;;) {
    const double loopStart = r.delay + r.duration * r.loopIndex;
    const bool last = (r.loops != LOOP_FOREVER && r.loopIndex + 1 >= r.loops) || r.duration <= TIME_EPSILON;
    const double local = time - loopStart;
    if (local < r.duration - TIME_EPSILON) {
      ShowAt(r, std::max(local, 0.0));
      return false;
    }
    ShowAt(r, r.duration);
    if (!Alive(r)) return false;
    if (last) return true;
    // The time past this loop's end carries into the next loop.
    ++r.loopIndex;
    Rewind(r);
    if (!Alive(r)) return false;
    PassWholeLoops(r, time);
  }
}

bool TweenSystem::Begin(TweenRecord& r) {
  if (!r.ReadStart()) {
    LoseTarget(r);
    return false;
  }
  if (r.atSpeed) {
    const double speed = r.duration;
    r.duration = speed > 0.0 ? r.Distance() / speed : 0.0;
    r.atSpeed = false;
  }
  // Stays set through loops and restarts, so those start from the values read the first time.
  r.begun = true;
  return true;
}

void TweenSystem::ShowAt(TweenRecord& r, double local) {
  if (!r.TargetAlive()) return LoseTarget(r);
  if (r.kind == TweenKind::Sequence) return AdvanceSequence(r, local);
  const float t = r.duration > 0.0 ? static_cast<float>(local / r.duration) : 1.0f;
  // At the loop's end the ease is given exactly 1, free of division rounding.
  r.Show(ApplyEase(r.ease, local >= r.duration ? 1.0f : t));
  if (r.kind == TweenKind::Path) ReportWaypoints(r);
}

void TweenSystem::ReportWaypoints(TweenRecord& r) {
  const int reached = r.curve.WaypointAtDistance(r.pathDistance);
  while (Alive(r) && r.lastWaypoint < reached) {
    ++r.lastWaypoint;
    if (r.onWaypoint) r.onWaypoint(r.lastWaypoint);
  }
}

void TweenSystem::AdvanceSequence(TweenRecord& s, double local) {
  local = std::max(local, s.cursor);
  // Moves from event to event (entry starts, entry ends), so entries and calls happen
  // in timeline order however long the step is.
  do {
    double at = local;
    for (const SequenceItem& item : s.items) {
      if (item.start > s.cursor && item.start < at) at = item.start;
      if (item.child != NO_TWEEN && !item.done && item.end > s.cursor && item.end < at) at = item.end;
    }
    ProcessSequenceAt(s, at);
    if (!Alive(s)) return;
    s.cursor = at;
  } while (s.cursor < local);
}

void TweenSystem::ProcessSequenceAt(TweenRecord& s, double at) {
  // No entry is added once a sequence plays, and records ended meanwhile are reused
  // only after the pass, so the entries and their records stay put through callbacks.
  for (std::size_t i = 0; i < s.items.size() && Alive(s); ++i) {
    SequenceItem& item = s.items[i];
    if (item.done || item.start > at) continue;
    if (item.child == NO_TWEEN) {
      item.done = true;
      if (item.call) item.call();
      continue;
    }
    TweenRecord& c = *records[item.child];
    const bool over = at >= item.end;
    Drive(c, over ? c.Total() : at - item.start);
    if (over && Alive(s)) {
      item.done = true;
      if (c.onComplete && c.TargetAlive()) c.onComplete();
    }
  }
}

void TweenSystem::Rewind(TweenRecord& r) {
  r.lastWaypoint = -1;
  if (r.kind != TweenKind::Sequence) return;
  // Latest first, so that a value touched by several entries ends at the earliest one's start.
  for (std::size_t i = r.items.size(); i-- > 0 && Alive(r);)
    if (r.items[i].child != NO_TWEEN) ResetTimeline(*records[r.items[i].child]);
  for (SequenceItem& item : r.items) item.done = false;
  r.cursor = 0.0;
}

void TweenSystem::ResetTimeline(TweenRecord& r) {
  // Before the tween has begun there are no start values to put back. `Show` is called directly,
  // so no waypoint or update callback fires.
  if (r.begun && r.kind != TweenKind::Sequence && r.TargetAlive()) r.Show(ApplyEase(r.ease, 0.0f));
  r.elapsed = 0.0;
  r.loopIndex = 0;
  // For a sequence this resets its entries too, nested sequences included.
  Rewind(r);
}

void TweenSystem::Conclude(TweenRecord& r, bool reachedEnd) {
  if (!reachedEnd) {
    // Makes the total finite by ending with the current loop: at index 4 the tween now has 5
    // loops.
    if (r.loops == LOOP_FOREVER) r.loops = r.loopIndex + 1;
    if (!Drive(r, std::max(r.elapsed, r.Total()))) return;  // ended some other way meanwhile
  }
  // The tween ends before its completion callback runs, so its handle is already stale there. Both
  // callers run within a `Depth`, which keeps the record, and with it the callback, from being
  // cleared by `End`.
  End(r);
  if (r.onComplete) r.onComplete();
}

// ---------------------------------------------------------------------------------------
// Life and control

void TweenSystem::Kill(TweenRecord& r, bool complete) {
  if (!complete) return End(r);
  if (r.busy) {
    r.finishRequested = true;  // its step finishes it as soon as the callback returns
    return;
  }
  Depth callbacks(*this);
  Busy busy(r);
  try {
    Conclude(r, false);
  } catch (const std::exception& e) {
    Log::Exception(e, "tween completion");
    if (Alive(r)) End(r);
  }
}

void TweenSystem::Restart(TweenRecord& r) {
  // The first call during a step only leaves the request; `Step` then calls again with the flag
  // set and gets past this check.
  if (r.busy && !r.restartRequested) {
    r.restartRequested = true;
    return;
  }
  r.restartRequested = false;
  r.finishRequested = false;
  r.paused = false;
  Depth callbacks(*this);
  ResetTimeline(r);
}

void TweenSystem::LoseTarget(TweenRecord& r) {
  // A sequence goes on without an entry whose target is gone; a tween of its own dies.
  if (r.parent == NO_TWEEN) End(r);
}

void TweenSystem::End(TweenRecord& r) {
  if (!Alive(r)) return;
  MarkDead(r);
  if (depth > 0)
    released.push_back(r.index);
  else
    Release(r);
}

void TweenSystem::MarkDead(TweenRecord& r) {
  records.Retire(r.index);
  for (const SequenceItem& item : r.items)
    if (item.child != NO_TWEEN) MarkDead(*records[item.child]);
}

void TweenSystem::Release(TweenRecord& r) {
  for (const SequenceItem& item : r.items)
    if (item.child != NO_TWEEN) Release(*records[item.child]);
  r.Clear();
  records.Recycle(r.index);
}

void TweenSystem::Settle() {
  ++depth;  // releasing runs destructors of captured state; keep ends they cause queued
  std::erase_if(running, [this](const Entry& e) {
    const TweenRecord* r = Find(e.index, e.version);
    return !r || r->parent != NO_TWEEN;
  });
  // The size is read again at each turn because a release may queue more ends.
  for (std::size_t i = 0; i < released.size(); ++i) Release(*records[released[i]]);
  released.clear();
  for (const Entry& e : added)
    if (const TweenRecord* r = Find(e.index, e.version); r && r->parent == NO_TWEEN) running.push_back(e);
  added.clear();
  --depth;
}

bool TweenSystem::IsPlaying(const TweenRecord& r) const {
  const TweenRecord* top = &r;
  while (top->parent != NO_TWEEN) top = records[top->parent].get();
  return Alive(r) && !top->paused;
}

int TweenSystem::KillAllOf(SceneObject& object, bool complete) {
  Depth callbacks(*this);
  const Ref<SceneObject> who(object);
  // Every tween of its own (not in a sequence) is listed in `running` or, made during
  // this pass, in `added`: only those are looked at, never the whole table of records.
  const auto bound = [this, &who](const Entry& e) -> TweenRecord* {
    TweenRecord* r = Find(e.index, e.version);
    return r && r->parent == NO_TWEEN && r->bound && r->target == who && r->TargetAlive() ? r : nullptr;
  };
  int count = 0;
  for (const std::vector<Entry>* list : {&running, &added})
    for (const Entry& e : *list)
      if (TweenRecord* r = bound(e); r && !r->marked) {
        r->marked = true;
        ++count;
      }
  if (count == 0) return 0;
  // By index, and the lists' lengths as they were: completion callbacks may make new
  // tweens meanwhile (they join `added` and are left alone).
  const std::size_t runningCount = running.size();
  const std::size_t addedCount = added.size();
  const auto killMarked = [this, complete](std::vector<Entry>& list, std::size_t length) {
    for (std::size_t i = 0; i < length && i < list.size(); ++i) {
      TweenRecord* r = Find(list[i].index, list[i].version);
      if (!r || !r->marked) continue;
      r->marked = false;
      Kill(*r, complete);
    }
  };
  killMarked(running, runningCount);
  killMarked(added, addedCount);
  return count;
}

}  // namespace engine
