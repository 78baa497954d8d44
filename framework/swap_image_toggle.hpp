#pragma once

#include "engine/core/callback_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"

#include <functional>
#include <memory>

namespace Quilnar {

/// An on/off switch made of a button and two pictures: the button's image shows
/// `onImage` while `isOn` and `offImage` otherwise, and every click flips the state,
/// swaps the picture and calls `onValueChanged` with the new state.
///
/// Put it on the object of the button (the button and its image must be there when
/// this component is created); without a button it logs an error and does nothing.
class SwapImageToggle : public engine::Component {
 public:
  bool isOn = true;
  std::shared_ptr<engine::Texture> onImage;
  std::shared_ptr<engine::Texture> offImage;
  /// Called with the new state after each click; may be empty.
  std::function<void(bool)> onValueChanged;

  /// Sets the state and shows its picture without calling `onValueChanged`
  /// (for showing a stored setting).
  void SetIsOn(bool on);
  /// What a click does: flips, shows the picture and calls `onValueChanged`.
  void Toggle();

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  void ShowPicture();

  engine::Ref<engine::Button> button;
  engine::CallbackList<>::Id listener = 0;
};

}  // namespace Quilnar
