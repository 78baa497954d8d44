#pragma once

#include "engine/core/handle.hpp"
#include "ui/framework/scale_popup.hpp"

namespace engine {
class Button;
}

/// The surrender question of a match. Yes: no revive will be offered, the player's train
/// dies without dropping coins ("level_surrender" is logged) and the match ends through the
/// match controller as any death does. No (`noButton`) closes it. Main thread only.
class SurrenderPopup : public ScalePopup {
 public:
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;

  /// Button action: gives the match up.
  void OnYesClick();

 protected:
  void Created() override;
};
