#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"

class GameManager;
class UiKit;

namespace app {

/// The developer's answer to the Survival milestone offer while `--mode` opens straight
/// into a match: the game pauses under a plain "Keep going" button naming the new cube,
/// and one tap takes the game on at the speed it had. The offer comes during a physics
/// step; it is only noted there and shown at the next frame. Main thread.
class MilestoneButton final : public engine::Component {
 public:
  /// Builds the (hidden) button on `canvas` and takes `game`'s milestone offers.
  void Wire(GameManager& game, engine::SceneObject& canvas, UiKit& kit);
  void Frame() override;

 private:
  void Show(int level);
  void Answer();

  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::SceneObject> line;
  float savedTimeScale = 1.0f;
  bool open = false;
  int offered = -1;  // the level of an offer not shown yet
};

}  // namespace app
