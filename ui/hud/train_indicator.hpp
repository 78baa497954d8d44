#pragma once

#include "engine/render/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class Train;

/// A marker pointing at one opponent train: over it while it is on screen (a bigger one
/// only), or on the screen border toward it while it is not, with its head value in red
/// for a bigger and in white for a smaller opponent. The in-match display owns a fixed
/// set of them and hands out targets once a second; each places itself after every frame.
class TrainIndicator final : public engine::Component {
 public:
  /// The head value label and the pointer (children of the indicator); may be empty.
  engine::Ref<engine::Text> number;
  engine::Ref<engine::SceneObject> arrow;
  /// The opponent pointed at; empty hides the indicator at its next placement.
  engine::Ref<Train> Target;
  /// The target's level is below the player's.
  bool smaller = false;
  /// Half the screen in pixels, measured when the indicator is created.
  glm::vec3 halfScreen{0.0f};
  /// Aim point above the head cube's number, world units.
  glm::vec3 numberBaseOffset{0.0f, 1.2f, 0.0f};
  /// The number's colour for a bigger target.
  engine::Color redColor{1.0f, 0.2f, 0.2f, 1.0f};

  /// Points at `train` (nullptr, or a train without cubes, hides the indicator): its head
  /// value, red when it is bigger than the player's train, white when smaller (and white
  /// with no player's train).
  void SetTarget(Train* train);

 protected:
  void Created() override;
  void AfterFrame() override;

 private:
  void Hide();
  void ShowParts(bool on);
  int shownLevel = -1;
};
