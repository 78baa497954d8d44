#pragma once

#include "engine/core/handle.hpp"
#include "ui/framework/scale_popup.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// The Survival milestone offer: the player's head reached a milestone level, and one of
/// each skill is offered for a video or a ticket ("NewCube"). The game is frozen (time scale
/// 0) from `SetData` until the popup is answered; declining shows an interstitial
/// ("NewCube"). Main thread only.
class NewCubePopup : public ScalePopup {
 public:
  /// The cube value's label and the skin's picture.
  engine::Ref<engine::Text> number;
  engine::Ref<engine::Image> skinAvatar;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> noThanksButton;
  /// The level reached.
  int cubeLevel = 0;

  using Popup::Close;
  /// Shows skin `skinId`'s picture and the value of `level`, and freezes the game.
  void SetData(int skinId, int level);
  /// Button action: the skills through the gate; paid, they go to the stock and it closes.
  void OnClaimClick();
  /// Button action: an interstitial, then the close.
  void OnNoThankClick();
  /// Unfreezes the game, then closes. A match that ended meanwhile stays frozen for its
  /// end-of-match flow.
  void Close(bool withAnim) override;

 protected:
  void Created() override;
};
