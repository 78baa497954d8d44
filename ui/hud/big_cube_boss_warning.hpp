#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

/// A marker that follows a big cube boss: hidden while the boss is on screen, an arrow
/// and an icon on the screen border pointing to it while it is off screen. It goes away
/// (back to the pool) once the boss is gone or the display hides.
class BigCubeBossWarning final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> arrow;
  engine::Ref<engine::SceneObject> icon;
  /// Half the screen in pixels, measured when the marker is created.
  glm::vec3 halfScreen{0.0f};
  /// The boss's object.
  engine::Ref<engine::SceneObject> target;

  void SetTarget(engine::SceneObject& boss);
  /// The arrow and icon show (the boss is off screen).
  bool Pointing() const;

 protected:
  void Created() override;
  void AfterFrame() override;
  void Disabled() override;

 private:
  void Remove();
};
