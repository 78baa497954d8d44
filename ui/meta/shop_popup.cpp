/*
 * Sells skill uses for coins. The labels and the purchase both take their price from
 * GetSkillPrice, so the two agree as long as the item setting stays the same. Stock displays
 * elsewhere are refreshed after a purchase and again on closing.
 */
#include "ui/meta/shop_popup.hpp"

#include "config/default_return_kind.hpp"
#include "config/item_setting_sheet.hpp"
#include "engine/ui/text.hpp"
#include "match/game_manager.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/meta_texts.hpp"
#include "ui/meta/coin_pack_button.hpp"
#include "ui/home/skill_number_info.hpp"

namespace {

std::shared_ptr<const ItemSettingSheet> ItemSetting() {
  // The game manager's setting comes first; without one, row 0 of the sheet is used, and the
  // result may be null.
  if (const GameManager* gm = GameManager::I(); gm && gm->ItemSetting) return gm->ItemSetting;
  return ItemSettingSheet::Get(0, DefaultReturnKind::Null);
}

}  // namespace

std::int32_t ShopPopup::GetSkillPrice(SkillType skillType) {
  const auto setting = ItemSetting();
  if (!setting) return 0;
  switch (skillType) {
    case SkillType::Shield: return setting->shieldPrice;
    case SkillType::Magnet: return setting->magnetPrice;
    case SkillType::Hammer: return setting->hammerPrice;
  }
  // Reached for a skill outside the three cases, which then costs 0.
  return 0;
}

void ShopPopup::Show() {
  if (!coinPackButtons.empty())
    if (CoinPackButton* pack = coinPackButtons.front().Get()) pack->SetPackId(0);
  for (const auto& [skill, label] : skillPriceText)
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(GetSkillPrice(skill)));
  MoveFromLeftPopup::Show();
}

void ShopPopup::Close(bool withAnim) {
  MoveFromLeftPopup::Close(withAnim);
  SkillNumberInfo::RefreshAll();
}

void ShopPopup::BuySkill(SkillType skillType) {
  const std::int32_t price = GetSkillPrice(skillType);
  UserData& profile = UserData::Cache();
  // Having exactly the price is enough: 100 coins buy a use that costs 100.
  if (profile.coin < price) {
    if (UIManager* ui = UIManager::I()) ui->ShowToastText(std::string(MetaTexts::NOT_ENOUGH_GOLD));
    return;
  }
  // Coins and stock both change before the single save, so the stored profile has the payment and
  // the use together.
  profile.AddCoin(-price, CoinReason::BuySkill(skillType));
  profile.AddSkillNumber(skillType, 1);
  profile.Save();
  SkillNumberInfo::RefreshAll();
}
