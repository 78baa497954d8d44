#pragma once

#include <functional>

#include "engine/tween/tween.hpp"

namespace engine {

/// A handle to a timeline of tweens and calls, played as one tween: it has its own
/// delay, loops, clock, binding and callbacks (see `Tween`), and its entries are
/// placed by the calls below, each returning the handle again. Make it with
/// `TweenSystem::NewSequence()`.
///
/// A tween added to a sequence must be fresh (active, not yet started, not in another
/// sequence); from then on the sequence plays it. Its start values are read when the
/// timeline reaches it, so a move that follows another starts where that one ended.
/// A tween that loops forever plays once inside a sequence. Entries can only be added
/// before the sequence starts playing and while it is not itself inside a sequence;
/// anything else is refused with a warning.
///
/// Time is kept on the sequence's timeline, never by counting frames: whatever the
/// frame length, each entry starts and each call fires at its place on the timeline,
/// in timeline order (entries at the same moment in the order they were added).
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Adds `tween` at the current end of the timeline.
  Sequence Then(Tween tween) const;
  /// Adds `tween` to start together with the entry added last by `Then` or `Wait`.
  Sequence With(Tween tween) const;
  /// Adds `tween` at `seconds` into the timeline.
  Sequence At(float seconds, Tween tween) const;
  /// Adds an empty stretch of `seconds` at the end of the timeline.
  Sequence Wait(float seconds) const;
  /// Calls `callback` at the current end of the timeline.
  Sequence ThenCall(std::function<void()> callback) const;
  /// Calls `callback` at `seconds` into the timeline.
  Sequence CallAt(float seconds, std::function<void()> callback) const;

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* owner, std::uint32_t slot, std::uint32_t stamp) : Tween(owner, slot, stamp) {}
  TweenRecord* Building(const char* what) const;
};

}  // namespace engine
