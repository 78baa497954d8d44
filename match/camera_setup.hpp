#pragma once

#include "engine/core/component.hpp"

/// On a camera's object: the camera also renders a depth texture (for the effects that
/// read depth). Put it on the object after the `Camera`; it looks again when it starts.
class CameraSetup final : public engine::Component {
 protected:
  void Created() override { Apply(); }
  void Started() override { Apply(); }

 private:
  void Apply();
};

/// Marks the object a scene's camera rig hangs from; it has no behaviour of its own.
class Photographer final : public engine::Component {};
