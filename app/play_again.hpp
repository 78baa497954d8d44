#pragma once

#include "content/match_scene.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/routine.hpp"
#include "profile/game_mode.hpp"

class UiKit;

namespace app {

/// The developer's windowed match loop: when the match ends it dims the screen, says how
/// it ended and waits for a tap anywhere; the tap declines the revive, takes the reward,
/// goes home and loads a new match of the same mode. Stands in for the end-of-match
/// popups while `--mode` opens straight into a match. Main thread, once a frame.
class PlayAgain final : public engine::Component {
 public:
  /// Builds the (hidden) overlay on `canvas`. `scene` must outlive this component.
  void Wire(const ::MatchScene& scene, GameMode mode, engine::SceneObject& canvas, UiKit& kit);
  void Frame() override;

 private:
  enum class Step { Playing, Ended, Leaving, Loading };
  void Show(bool on);

  const ::MatchScene* match = nullptr;
  GameMode mode = GameMode::Hunting;
  engine::Ref<engine::SceneObject> overlay;
  engine::Ref<engine::SceneObject> title;
  Step step = Step::Playing;
  int waitFrames = 0;
  bool tapped = false;
  engine::RoutineHandle loading;
};

}  // namespace app
