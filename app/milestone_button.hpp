#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"

class GameManager;
class UiKit;

namespace app {

/// The developer's answer to the Survival milestone offer while `--mode` opens straight
/// into a match: the game pauses under a plain "Keep going" button naming the new cube,
/// and one tap takes the game on at the speed it had. Main thread.
class MilestoneButton final : public engine::Component {
 public:
  /// Builds the (hidden) button on `canvas` and takes `game`'s milestone offers.
  void Wire(GameManager& game, engine::SceneObject& canvas, UiKit& kit);

 private:
  void Offer(int level);
  void Answer();

  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::SceneObject> line;
  float savedTimeScale = 1.0f;
  bool open = false;
};

}  // namespace app
