#pragma once

#include "engine/core/callback_list.hpp"
#include "engine/core/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Image;

/// A pressable element. A pointer that goes down on the button and lifts over it again
/// clicks it, when the button takes part and is interactable. What the pointer hits is
/// decided by the raycast targets (normally the button's own image): a raycast target
/// drawn over the button (a later sibling, a popup's dimming background) takes the
/// press instead. A press that turns into a drag of a scrolling list is no click.
class Button final : public Component {
 public:
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }

  /// Listeners of the click. They run at the start of the frame, with the input.
  CallbackList<>& OnClick() { return onClick; }

  /// The image on the button's object, which shows the button and takes its presses; nullptr when none.
  Image* TargetImage() const;
  /// A pointer went down on the button and has neither lifted nor left on a drag.
  bool IsPressed() const { return presses > 0; }
  /// Runs the click listeners as a click would, when the button takes part and is
  /// interactable; true when it did.
  bool Click();
  /// The tint the renderer multiplies the target image by: lighter while pressed,
  /// faded while not interactable.
  Color Tint() const;

 private:
  friend class UiSystem;
  CallbackList<> onClick{"button click"};
  int presses = 0;
  bool interactable = true;
};

}  // namespace engine
