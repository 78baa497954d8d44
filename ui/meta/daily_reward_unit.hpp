#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"

/// One day of the daily ladder: its claimed mark and its today mark.
class DailyRewardUnit final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> tick;
  engine::Ref<engine::SceneObject> highlight;

  void SetClaimed(bool claimed) {
    if (engine::SceneObject* mark = tick.Get()) mark->SetOn(claimed);
  }
  void SetHighlight(bool active) {
    if (engine::SceneObject* mark = highlight.Get()) mark->SetOn(active);
  }
};
