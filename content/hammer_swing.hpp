#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/animator.hpp"

/// Swings a hammer's hub with its animator's swing: raised high, brought down to strike at
/// the impact point of the state, then lifted again. Drawing only: the hub's place, which
/// the hit reads, never changes. Once a frame, no allocation.
class HammerSwing final : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> hub;
  float impact = 0.5f;       ///< share of the swing at which the head strikes
  float raised = -80.0f;     ///< degrees about the hub's x axis at the top of the swing

  void Frame() override;
};
