/*
 * Shows one skill's upgrade level and sells the next one. Refresh and the click handler both take
 * the price from GetPrice and the level from the live profile, so the row keeps no copy that could
 * go stale.
 */
#include "ui/meta/upgrade_row.hpp"

#include "config/default_return_kind.hpp"
#include "config/upgrade_price_sheet.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/utils.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/meta_texts.hpp"

#include <algorithm>

void UpgradeRow::Refresh() {
  const std::int32_t level = UserData::Cache().GetSkillUpgrade(skillType);
  // Cast first, since integer division would give 0 below the top level; level 3 of 10 fills 0.3
  // of the bar and reads "+6s".
  const float share = static_cast<float>(level) / static_cast<float>(UserData::MAX_SKILL_UPGRADE);
  if (engine::Image* fill = bar.Get()) fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
  if (engine::Text* text = timeText.Get()) text->SetText("+" + std::to_string(level * SECONDS_PER_LEVEL) + "s");
  if (engine::Text* text = priceText.Get()) text->SetText(Quilnar::Utils::NumberToKMB(GetPrice(level)));
  if (engine::Button* button = upgradeBtn.Get()) button->SetInteractable(level < UserData::MAX_SKILL_UPGRADE);
}

std::int32_t UpgradeRow::GetPrice(std::int32_t currUpgrade) const {
  const auto row = UpgradePriceSheet::Get(currUpgrade, DefaultReturnKind::LastValue);
  if (!row) return 0;
  return skillType == SkillType::Hammer ? row->price * 2 : row->price;
}

void UpgradeRow::OnUpgradeClick() {
  UserData& profile = UserData::Cache();
  const std::int32_t level = profile.GetSkillUpgrade(skillType);
  // The button is off at the top level; a press that reaches here anyway must not buy an 11th.
  if (level >= UserData::MAX_SKILL_UPGRADE) return;
  const std::int32_t price = GetPrice(level);
  // A price of 0 means no price row was found, so it is refused rather than sold for free.
  if (price <= 0 || profile.coin < price) {
    if (UIManager* ui = UIManager::I()) ui->ShowToastText(std::string(MetaTexts::NOT_ENOUGH_GOLD));
    return;
  }
  profile.AddCoin(-price, CoinReason::Upgrade(skillType));
  profile.IncSkillUpgrade(skillType);
  // Saved after both changes, so the payment and the new level are stored together.
  profile.Save();
  Refresh();
}
