#pragma once

#include "content/match_scene.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "profile/game_mode.hpp"

namespace app {

/// The developer's windowed match loop: `--mode` opens straight into a match, and once the
/// player has gone home from the end-of-match popup it loads a new match of the same mode,
/// so the shortcut plays match after match. Main thread, once a frame.
class PlayAgain final : public engine::Component {
 public:
  /// `scene` must outlive this component.
  void Wire(const ::MatchScene& scene, GameMode mode);
  void Frame() override;

 private:
  enum class Step { Playing, Ended, Leaving, Loading };

  const ::MatchScene* match = nullptr;
  GameMode mode = GameMode::Hunting;
  Step step = Step::Playing;
  int waitFrames = 0;
  engine::RoutineHandle loading;
};

}  // namespace app
