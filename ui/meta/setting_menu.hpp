#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"
#include "framework/swap_image_toggle.hpp"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class SceneObject;
}

/// The settings panel of the home screen: on/off switches for vibration, sound effects
/// and music, kept in the key-value settings store (`SettingData`), and the accessibility
/// switches (`AccessibilitySettings`), which take effect at once. It drops in from
/// above when made and slides back up and destroys itself when closed; the home screen
/// makes a new one for each press of its settings button. Not a popup.
class SettingMenu final : public engine::Component {
 public:
  static constexpr float ANIM_TIME = 0.3f;
  /// How far above its place the panel starts and ends.
  static constexpr float DROP_HEIGHT = 500.0f;

  engine::Ref<engine::SceneObject> toggleGroup;
  engine::Ref<Quilnar::SwapImageToggle> vibrationToggle;
  engine::Ref<Quilnar::SwapImageToggle> soundToggle;
  /// May be empty (no music switch).
  engine::Ref<Quilnar::SwapImageToggle> musicToggle;
  /// The accessibility switches; each may be empty.
  engine::Ref<Quilnar::SwapImageToggle> colorBlindToggle;
  engine::Ref<Quilnar::SwapImageToggle> largeNumbersToggle;
  engine::Ref<Quilnar::SwapImageToggle> reducedMotionToggle;
  /// Called after an accessibility switch was stored, so what is already on screen (cubes,
  /// labels) takes the new look at once. May be empty.
  std::function<void()> onAccessibilityChanged;

  /// Drops the panel in from `DROP_HEIGHT` above its place (ease out-quad, real time).
  void ShowPopup();
  /// The close button's action: stops a drop still running, slides the panel up from
  /// where it is (ease in-quad, real time) and then destroys the menu.
  void HidePopup();

  /// The panel's designed local position.
  glm::vec3 DesignedPosition() const { return tgLocalPos; }

 protected:
  /// Reads the switches from the settings, connects them and drops the panel in.
  void Started() override;

 private:
  void ConnectAccessibility();

  glm::vec3 tgLocalPos{0.0f};
  engine::Tween dropAnim;
  bool hiding = false;
};
