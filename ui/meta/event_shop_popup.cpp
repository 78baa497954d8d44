/*
 * Sells skins for event items or for a video, and keeps the buttons in step with what the profile
 * owns. Both routes first look up the offer by skin id and end in the same grant, followed by a
 * save and a redraw. The live profile is the only state they share, so the labels and buttons are
 * rebuilt from it after each change.
 */
#include "ui/meta/event_shop_popup.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "framework/utils.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/meta/meta_texts.hpp"

void EventShopPopup::Show() {
  MoveFromLeftPopup::Show();
  UpdateUI();
}

void EventShopPopup::UpdateUI() {
  const UserData& profile = UserData::Cache();
  if (engine::Text* label = eventItemText.Get()) label->SetText(Quilnar::Utils::NumberToKMB(profile.eventItem));
  for (const EventShopButtonInfo& offer : buyButton) {
    const bool forSale = !profile.GetOwnedSkin(offer.skinId);
    if (engine::Button* button = offer.buyButton.Get()) button->SetInteractable(forSale);
    if (engine::Button* button = offer.videoButton.Get()) button->SetInteractable(forSale);
  }
}

// The pointer leads into buyButton itself, so it holds only while that list is not changed.
const EventShopButtonInfo* EventShopPopup::Offer(std::int32_t skinId) const {
  for (const EventShopButtonInfo& offer : buyButton)
    if (offer.skinId == skinId) return &offer;
  engine::Log::Error("EventShopPopup: no offer for skin " + std::to_string(skinId));
  return nullptr;
}

void EventShopPopup::BuySkin(std::int32_t skinId) {
  UserData& profile = UserData::Cache();
  const EventShopButtonInfo* offer = Offer(skinId);
  if (!offer) return;
  // The button is off for an owned skin; a press that reaches here anyway must not charge again.
  if (profile.GetOwnedSkin(skinId)) return;
  // Exactly the price is enough: 50 items buy a skin of price 50 and leave 0.
  if (profile.eventItem < offer->price) {
    if (UIManager* ui = UIManager::I()) ui->ShowToastText(std::string(MetaTexts::NOT_ENOUGH_ITEM));
    return;
  }
  profile.eventItem -= offer->price;
  GrantSkin(skinId);
  MetaLinks::Call(&MetaLinks::HideTryGroup);
  // Saved once, after both the payment and the grant, so neither is written without the other.
  profile.Save();
  UpdateUI();
}

void EventShopPopup::ShowVideo(std::int32_t skinId) {
  if (!Offer(skinId)) return;
  UIManager* ui = UIManager::I();
  if (!ui) return;
  // The reward callback may run after the popup is gone, so it holds a handle and checks it before
  // granting.
  const engine::Ref<EventShopPopup> self(this);
  ui->CheckAndShowReward(
      [self, skinId] {
        EventShopPopup* popup = self.Get();
        if (!popup) return;
        popup->GrantSkin(skinId);
        UserData::Cache().Save();
        popup->UpdateUI();
      },
      "EventSkin" + std::to_string(skinId));
}

// Changes the profile in memory only; the caller has to save and redraw.
void EventShopPopup::GrantSkin(std::int32_t skinId) {
  UserData& profile = UserData::Cache();
  profile.SetOwnedSkin(skinId, true);
  profile.SetSkinId(skinId);
  MetaLinks::Call(&MetaLinks::ShowcaseSkin, skinId);
}
