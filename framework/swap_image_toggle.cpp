#include "framework/swap_image_toggle.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"

namespace Quilnar {

void SwapImageToggle::Created() {
  engine::Button* found = Object().Find<engine::Button>();
  if (!found) {
    engine::Log::Error("SwapImageToggle on '" + Name() + "' has no button on its object; the switch does nothing");
    return;
  }
  button = found;
  ShowPicture();
  // The listener holds a weak reference, so a toggle destroyed before its button is never called.
  const engine::Ref<SwapImageToggle> self(this);
  listener = found->OnClick().Add([self] {
    if (SwapImageToggle* toggle = self.Get()) toggle->Toggle();
  });
}

void SwapImageToggle::Destroyed() {
  // The button may have gone first; its weak reference then reads empty and there is nothing to
  // remove.
  if (engine::Button* b = button.Get()) b->OnClick().Remove(listener);
}

void SwapImageToggle::SetIsOn(bool on) {
  isOn = on;
  ShowPicture();
}

void SwapImageToggle::Toggle() {
  isOn = !isOn;
  ShowPicture();
  // Called last, so the callback sees the new state and picture. It may call SetIsOn without being
  // called again.
  if (onValueChanged) onValueChanged(isOn);
}

void SwapImageToggle::ShowPicture() {
  engine::Button* b = button.Get();
  engine::Image* image = b ? b->TargetImage() : nullptr;
  if (!image) {
    if (b) engine::Log::Error("SwapImageToggle on '" + Name() + "': its button has no image to show the state on");
    return;
  }
  image->SetPicture(isOn ? onImage : offImage);
}

}  // namespace Quilnar
