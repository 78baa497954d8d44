#pragma once

#include "ui/framework/popup.hpp"

/// A popup whose content slides in from one screen width to the right (ease out-cubic)
/// and leaves to the left, as the left-hand variant does (ease in-cubic), in `ANIM_TIME`.
class MoveFromRightPopup : public Popup {
 protected:
  engine::Tween RootDoShow() override;
  engine::Tween RootDoHide() override;
};
