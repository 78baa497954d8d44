/*
 * Runs the click listeners for a button that may be clicked, and picks its tint; being not
 * interactable outranks being pressed.
 */
#include "engine/ui/button.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"

namespace engine {

Image* Button::TargetImage() const { return Object().Find<Image>(); }

bool Button::Click() {
  if (!interactable || !TakesPart()) return false;
  onClick.Invoke();
  return true;
}

Color Button::Tint() const {
  if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (presses > 0) return {0.78f, 0.78f, 0.78f, 1.0f};
  return WHITE;
}

}  // namespace engine
