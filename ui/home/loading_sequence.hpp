#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "framework/singleton.hpp"
#include "profile/game_mode.hpp"

/// The steps of the match loading that start a match, in their order: the mode and the
/// bonus choice, the opponents' identities, the match's preparation run to its end, the
/// match music, the in-match display, then the start. The loading screen (`LoadingUI`)
/// plays its backdrop, opponent rows and slides around `PrepareMatch`; `Load` runs the
/// steps on their own (the developer's shortcut straight into a match). A scene
/// singleton; main thread only.
class LoadingSequence : public Quilnar::Singleton<LoadingSequence> {
 public:
  /// Routine: loads and starts a match of `mode`, with the big-cube start when `bigCube`.
  engine::Routine Load(GameMode mode, bool bigCube);
  /// Starts `Load` on this object; the caller may wait on the handle.
  engine::RoutineHandle StartLoad(GameMode mode, bool bigCube) { return StartRoutine(Load(mode, bigCube)); }
  /// Routine: the showcase stopped, the match prepared to its end, the match music, a
  /// frame, the in-match display, a frame. The mode is set and the opponents drawn before.
  engine::Routine PrepareMatch();
  engine::RoutineHandle StartPrepareMatch() { return StartRoutine(PrepareMatch()); }
  bool Loading() const { return loading; }

 private:
  bool loading = false;
};
