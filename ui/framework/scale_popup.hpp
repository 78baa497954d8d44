#pragma once

#include "ui/framework/popup.hpp"

/// A popup whose content grows from 0.2 to full size (ease out-back) and shrinks back
/// to 0.2 (ease in-back), in `ANIM_TIME`.
class ScalePopup : public Popup {
 public:
  static constexpr float HIDDEN_SCALE = 0.2f;

 protected:
  engine::Tween RootDoShow() override;
  engine::Tween RootDoHide() override;
};
