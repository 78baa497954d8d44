/*
 * Ties the panel's switches to the stored settings and runs its life from drop to destruction. On
 * start it records the panel's place, sets each switch from its stored value, connects it and
 * starts the drop. Closing slides the panel up and destroys the whole menu object when the slide
 * ends, so a closed menu is not shown again.
 */
#include "ui/meta/setting_menu.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "profile/accessibility_settings.hpp"
#include "profile/setting_data.hpp"
#include "services/audio_manager.hpp"

void SettingMenu::Started() {
  // Must be read before ShowPopup moves the panel, since both slides are measured from this place.
  if (engine::SceneObject* group = toggleGroup.Get()) tgLocalPos = group->GetTransform().LocalPosition();
  if (Quilnar::SwapImageToggle* toggle = vibrationToggle.Get()) {
    // The switch takes the stored value before its callback is attached, so setting it up does not
    // write the setting back. The other switches keep the same order.
    toggle->SetIsOn(SettingData::VibrationEnable());
    toggle->onValueChanged = [](bool on) { SettingData::SetVibrationEnable(on); };
  }
  if (Quilnar::SwapImageToggle* toggle = soundToggle.Get()) {
    toggle->SetIsOn(SettingData::SoundEnable());
    toggle->onValueChanged = [](bool on) {
      SettingData::SetSoundEnable(on);
      AudioManager::SetSoundVolume(on);
    };
  }
  if (Quilnar::SwapImageToggle* toggle = musicToggle.Get()) {
    toggle->SetIsOn(SettingData::MusicEnable());
    toggle->onValueChanged = [](bool on) {
      SettingData::SetMusicEnable(on);
      AudioManager::SetMusicVolume(on);
    };
  }
  ConnectAccessibility();
  ShowPopup();
}

void SettingMenu::ConnectAccessibility() {
  const struct {
    engine::Ref<Quilnar::SwapImageToggle>& toggle;
    bool (*read)();
    void (*write)(bool);
  } switches[] = {
      {colorBlindToggle, &AccessibilitySettings::ColorBlindCubes, &AccessibilitySettings::SetColorBlindCubes},
      {largeNumbersToggle, &AccessibilitySettings::LargeNumbers, &AccessibilitySettings::SetLargeNumbers},
      {reducedMotionToggle, &AccessibilitySettings::ReducedMotion, &AccessibilitySettings::SetReducedMotion},
  };
  // The callbacks hold a handle and look the menu up on each change. The setting is written even
  // if the menu is gone, and before the listener runs, so the listener reads the new value.
  const engine::Ref<SettingMenu> menu(*this);
  for (const auto& s : switches) {
    Quilnar::SwapImageToggle* toggle = s.toggle.Get();
    if (!toggle) continue;
    toggle->SetIsOn(s.read());
    toggle->onValueChanged = [menu, write = s.write](bool on) {
      write(on);
      if (const SettingMenu* self = menu.Get(); self && self->onAccessibilityChanged) self->onAccessibilityChanged();
    };
  }
}

void SettingMenu::ShowPopup() {
  engine::SceneObject* group = toggleGroup.Get();
  if (!group) return;
  const glm::vec3 above = tgLocalPos + glm::vec3(0.0f, DROP_HEIGHT, 0.0f);
  group->GetTransform().SetLocalPosition(above);
  // Kept so that HidePopup can stop the drop midway.
  dropAnim = engine::TweenSystem::Of(GetEngine())
                 .MoveAxisTo(*group, engine::Axis::Y, tgLocalPos.y, ANIM_TIME, engine::Space::Local)
                 .From(above.y)
                 .Eased(engine::Ease::OutQuad)
                 .RunOn(engine::TweenClock::Real);
}

void SettingMenu::HidePopup() {
  // A second press would otherwise start another slide and another destruction.
  if (hiding) return;
  hiding = true;
  // A drop still running would pull the panel down against the slide up on the same axis.
  dropAnim.Kill(false);
  engine::SceneObject* group = toggleGroup.Get();
  if (!group) {
    // With no panel there is nothing to slide, so the menu goes at once.
    GetScene().Destroy(Object());
    return;
  }
  // A handle, because the menu may be destroyed by other means before the slide ends.
  const engine::Ref<engine::SceneObject> menu(Object());
  engine::TweenSystem::Of(GetEngine())
      .MoveAxisTo(*group, engine::Axis::Y, tgLocalPos.y + DROP_HEIGHT, ANIM_TIME, engine::Space::Local)
      .Eased(engine::Ease::InQuad)
      .RunOn(engine::TweenClock::Real)
      .WhenDone([menu] {
        if (engine::SceneObject* done = menu.Get()) done->GetScene().Destroy(*done);
      });
}
