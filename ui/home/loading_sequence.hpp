#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "framework/singleton.hpp"
#include "profile/game_mode.hpp"

/// The steps of the match loading screen that start a match, in their order: the mode
/// and the bonus choice, the opponents' identities, the match's preparation run to its
/// end, the match music, the in-match display, then the start. The drawn screen (its
/// backdrop, opponent rows and slides) plays around these steps. A scene singleton; main
/// thread only.
class LoadingSequence : public Quilnar::Singleton<LoadingSequence> {
 public:
  /// Routine: loads and starts a match of `mode`, with the big-cube start when `bigCube`.
  engine::Routine Load(GameMode mode, bool bigCube);
  /// Starts `Load` on this object; the caller may wait on the handle.
  engine::RoutineHandle StartLoad(GameMode mode, bool bigCube) { return StartRoutine(Load(mode, bigCube)); }
  bool Loading() const { return loading; }

 private:
  bool loading = false;
};
