#pragma once

#include "engine/core/handle.hpp"
#include "ui/framework/scale_from_button_popup.hpp"

class SkillNumberInfo;

/// The skill upgrades: one `UpgradeRow` per skill under the stock display. Its rows do
/// the work; opened from its home button (`PopupManager::ShowBP<UpgradePopup>()`).
class UpgradePopup : public ScaleFromButtonPopup {
 public:
  engine::Ref<SkillNumberInfo> skillNumberInfo;
};
