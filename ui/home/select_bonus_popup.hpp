#pragma once

#include "engine/core/handle.hpp"
#include "ui/framework/scale_popup.hpp"

namespace engine {
class Image;
}

/// The offer of a big cube at the start of the match, for a video (or a skip ticket).
/// The loading screen waits while it is open. Main thread only.
class SelectBonusPopup : public ScalePopup {
 public:
  using Popup::Close;

  /// The picture of the player's current skin.
  engine::Ref<engine::Image> skinAvatar;

  void Show() override;
  /// The big cube for a video: through the reward gate with the reason "BigCubeBonus".
  void OnXNumberClick();
  void OnNoThankClick() { NextPopup(false); }
  /// Tells the roster whether the player starts with the big cube and closes at once.
  void NextPopup(bool bigCube);
};
