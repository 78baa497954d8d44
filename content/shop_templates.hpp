#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

namespace engine {
class SceneObject;
}
class ShopPopup;
class SkillNumberInfo;
class UpgradePopup;

/// A row of the three skills' icons with their stock badges, placed under `parent` at `y`.
SkillNumberInfo& BuildSkillNumberInfo(UiKit& kit, engine::SceneObject& parent, float y);
/// The coin shop: the skill stock, a buy button with its price per skill, the free coin pack.
engine::Template<ShopPopup> MakeShopPopupTemplate(std::shared_ptr<UiKit> kit);
/// The upgrades: the skill stock and one row per skill (bar, seconds added, price, button).
engine::Template<UpgradePopup> MakeUpgradePopupTemplate(std::shared_ptr<UiKit> kit);
