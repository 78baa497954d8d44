#pragma once

#include "ui/framework/popup.hpp"

/// A popup whose content slides in from one screen width to the left (ease out-cubic)
/// and leaves the same way (ease in-cubic), in `ANIM_TIME`.
class MoveFromLeftPopup : public Popup {
 protected:
  engine::Tween RootDoShow() override;
  engine::Tween RootDoHide() override;
};
