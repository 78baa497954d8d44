/*
 * Slides a popup's root between one screen width left and 0; hiding starts wherever the root
 * stands.
 */
#include "ui/framework/move_from_left_popup.hpp"

engine::Tween MoveFromLeftPopup::RootDoShow() {
  return SlideRoot(-ScreenWidthInRootUnits(), 0.0f, engine::Ease::OutCubic);
}

engine::Tween MoveFromLeftPopup::RootDoHide() {
  return SlideRoot(std::nullopt, -ScreenWidthInRootUnits(), engine::Ease::InCubic);
}
