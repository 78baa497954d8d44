/*
 * Slides a popup's root from one screen width right to 0, then out past the left edge.
 */
#include "ui/framework/move_from_right_popup.hpp"

engine::Tween MoveFromRightPopup::RootDoShow() {
  return SlideRoot(ScreenWidthInRootUnits(), 0.0f, engine::Ease::OutCubic);
}

engine::Tween MoveFromRightPopup::RootDoHide() {
  return SlideRoot(std::nullopt, -ScreenWidthInRootUnits(), engine::Ease::InCubic);
}
