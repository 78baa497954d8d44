#pragma once

#include "content/cube_looks.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <memory>

/// Shows the face of the head's animator state on the head: Run's open eyes, Eat's
/// squeezed eyes and open mouth, Die's crossed eyes. Checks once a frame and changes
/// the two renderers' shared materials only when the state changed (no allocation).
class HeadFace final : public engine::Component {
 public:
  std::shared_ptr<const HeadFaceLooks> looks;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::MeshRenderer> eyes;
  engine::Ref<engine::MeshRenderer> mouth;

  void Frame() override;

 private:
  int shown = -1;  // 0 run, 1 eat, 2 die
};
