/*
 * Runs the skins screen over two lists that share one set of buttons, with the open tab deciding
 * which list, ids and prices apply. Switching tabs builds that tab's entries if there are none,
 * places the two marks, then updates the showcase and the buttons. The item shown and the item in
 * use are separate: browsing changes only the first, while buying or selecting writes the second
 * to the profile and saves it. Closing puts the showcase back to what the profile has in use.
 */
#include "ui/meta/skin_popup.hpp"

#include "config/cube_resource.hpp"
#include "config/default_return_kind.hpp"
#include "config/skin_price_sheet.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/visual.hpp"
#include "framework/utils.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/meta/meta_texts.hpp"
#include "ui/meta/avatar_scroll_unit.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/meta/my_const.hpp"
#include "ui/meta/scroll_window.hpp"

#include <algorithm>
#include <numeric>

namespace {

constexpr float PREVIEW_CAM_TIME = 0.3f;

std::int32_t PriceOf(Rarity rarity, bool fx) {
  const auto row = SkinPriceSheet::Get(std::string(RarityName(rarity)), DefaultReturnKind::Null);
  // A rarity without a row costs 0, which BuyClick refuses to sell.
  if (!row) return 0;
  return fx ? row->fxPrice : row->skinPrice;
}

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* found = object.Get()) found->SetOn(on);
}
void SetOn(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* found = button.Get()) found->Object().SetOn(on);
}
void SetOn(const engine::Ref<engine::Text>& text, bool on) {
  if (engine::Text* found = text.Get()) found->Object().SetOn(on);
}
void SetPressable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* found = button.Get()) found->SetInteractable(on);
}

// Makes `mark` the last child of `entry`, centred on it.
void PutOn(const engine::Ref<engine::SceneObject>& mark, AvatarScrollUnit* entry) {
  engine::SceneObject* object = mark.Get();
  if (!object) return;
  // With no entry the mark is only hidden and keeps its old parent until it is placed again.
  object->SetOn(entry != nullptr);
  if (!entry) return;
  object->SetParent(&entry->Object(), false);
  // Last among its siblings, so the mark is drawn over the entry's own pictures.
  object->GetTransform().MoveLast();
  if (engine::UiRect* rect = object->Find<engine::UiRect>())
    rect->SetAnchoredPosition({0.0f, 0.0f});
  else
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace

std::int32_t SkinPopup::SkinPrice(std::int32_t skinId) {
  const CubeResource* resource = CubeResource::I();
  const CubeSkinInfo* skin = resource ? resource->GetSkin(skinId) : nullptr;
  return skin ? PriceOf(skin->rarity, false) : 0;
}

std::int32_t SkinPopup::FxPrice(std::int32_t fxId) {
  const CubeResource* resource = CubeResource::I();
  const SpeedUpFxInfo* fx = resource ? resource->GetFx(fxId) : nullptr;
  return fx ? PriceOf(fx->rarity, true) : 0;
}

void SkinPopup::Show() {
  MoveFromRightPopup::Show();
  MetaLinks::Call(&MetaLinks::ShowHome, false);
  MetaLinks::Call(&MetaLinks::MovePreviewCam, true, PREVIEW_CAM_TIME);
  const UserData& profile = UserData::Cache();
  showingSkinId = profile.SkinId();
  showingFxId = profile.SpeedUpFxId();
  // Must come before OnChangeTabClick, which may build the entries, as CreateAvatar reads these
  // colours.
  if (const CubeResource* resource = CubeResource::I()) rarityColors = resource->rarityColors;
  // OnChangeTabClick flips this, so true here opens the skins tab.
  fxTab = true;
  OnChangeTabClick();
}

void SkinPopup::Close(bool withAnim) {
  // A repeated close would run the home screen calls below again.
  if (!IsOpen()) return;
  MoveFromRightPopup::Close(withAnim);
  const UserData& profile = UserData::Cache();
  MetaLinks::Call(&MetaLinks::ShowHome, true);
  MetaLinks::Call(&MetaLinks::HideTryGroup);
  // The badge stays while some new skin has not been looked at yet.
  MetaLinks::Call(&MetaLinks::SetNewSkinBadge, !profile.newSkinTag.empty());
  MetaLinks::Call(&MetaLinks::MovePreviewCam, false, withAnim ? PREVIEW_CAM_TIME : 0.0f);
  MetaLinks::Call(&MetaLinks::SetAlwaysShowFx, false);
  // The player may have left another item on the showcase, so the skin and effect in use are put
  // back.
  MetaLinks::Call(&MetaLinks::ShowcaseSkin, profile.SkinId());
  MetaLinks::Call(&MetaLinks::ShowcaseFx, profile.SpeedUpFxId());
}

void SkinPopup::OnChangeTabClick() {
  fxTab = !fxTab;
  if (engine::ScrollList* list = skinScroll.Get()) list->Object().SetOn(!fxTab);
  if (engine::ScrollList* list = fxScroll.Get()) list->Object().SetOn(fxTab);
  // Entries are built before the marks are placed, because both marks are found a place by
  // searching the open tab's list. A list that is still empty is tried again on the next switch to
  // it.
  if (fxTab && speedUpFxAvatars.empty()) InitFxAvatar();
  if (!fxTab && skinAvatars.empty()) InitSkinAvatar();
  RefreshTick(UserData::Cache());
  RefreshSelected();

  engine::Button* openTab = (fxTab ? btnTabSpeedUpFx : btnTabSkinCube).Get();
  engine::Button* closedTab = (fxTab ? btnTabSkinCube : btnTabSpeedUpFx).Get();
  if (openTab) {
    // The open tab's button cannot be pressed, so a press on the other one flips to the tab it
    // stands for.
    openTab->SetInteractable(false);
    openTab->Object().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  if (closedTab) {
    closedTab->SetInteractable(true);
    closedTab->Object().GetTransform().SetLocalScale({1.0f, 0.9f, 1.0f});
  }
  // -1 keeps the id shown but still updates the showcase and buttons, which the other tab may have
  // changed.
  if (fxTab)
    ShowFx(-1);
  else
    ShowSkin(-1);
}

void SkinPopup::CreateAvatar(bool isFx, std::int32_t id, Rarity rarity, std::shared_ptr<engine::Texture> avatar,
                             engine::ScrollList& scroll) {
  if (!entryTemplate.Valid()) return;
  // Entries go under the list's content, or under the list itself if it has none.
  engine::SceneObject* parent = scroll.Content() ? &scroll.Content()->Object() : &scroll.Object();
  AvatarScrollUnit& entry = GetScene().Create(entryTemplate, parent);
  const auto colour = static_cast<std::size_t>(rarity);
  // A rarity past the end of the colour table gets white instead of reading out of range.
  entry.Init(isFx, id, colour < rarityColors.size() ? rarityColors[colour] : engine::WHITE, std::move(avatar), *this);
  (isFx ? speedUpFxAvatars : skinAvatars).emplace_back(entry);
}

namespace {
// Ids in rarity order, Normal first; equal rarities keep table order.
template <class Info>
std::vector<std::int32_t> ByRarity(const std::vector<Info>& infos) {
  std::vector<std::int32_t> ids(infos.size());
  std::iota(ids.begin(), ids.end(), 0);
  // Rarities 2, 0, 2, 1 for ids 0 to 3 give the order 1, 3, 0, 2.
  std::ranges::stable_sort(ids, {}, [&](std::int32_t id) { return static_cast<int>(infos[static_cast<std::size_t>(id)].rarity); });
  return ids;
}
}  // namespace

void SkinPopup::InitSkinAvatar() {
  const CubeResource* resource = CubeResource::I();
  engine::ScrollList* scroll = skinScroll.Get();
  if (!resource || !scroll) return;
  // An id is a position in the resource table. Sorting changes only the order of display, so each
  // entry keeps the id that the profile and prices use.
  for (const std::int32_t id : ByRarity(resource->skinCubes)) {
    const CubeSkinInfo& skin = resource->skinCubes[static_cast<std::size_t>(id)];
    CreateAvatar(false, id, skin.rarity, skin.avatar, *scroll);
  }
}

void SkinPopup::InitFxAvatar() {
  const CubeResource* resource = CubeResource::I();
  engine::ScrollList* scroll = fxScroll.Get();
  if (!resource || !scroll) return;
  for (const std::int32_t id : ByRarity(resource->speedUpFxInfos)) {
    const SpeedUpFxInfo& fx = resource->speedUpFxInfos[static_cast<std::size_t>(id)];
    CreateAvatar(true, id, fx.rarity, fx.avatar, *scroll);
  }
}

AvatarScrollUnit* SkinPopup::FindEntry(std::int32_t id) {
  // Searches the open tab only: skin and effect ids both count from 0, so the same id can stand
  // for one of each.
  for (const auto& entry : OpenList())
    if (AvatarScrollUnit* found = entry.Get(); found && found->Id == id) return found;
  return nullptr;
}

void SkinPopup::RefreshTick(const UserData& profile) {
  AvatarScrollUnit* entry = FindEntry(fxTab ? profile.SpeedUpFxId() : profile.SkinId());
  // Refreshing this one entry is enough after a purchase, because BuyClick puts the bought item in
  // use first.
  if (entry) entry->RefreshLock(profile);
  PutOn(tickIcon, entry);
}

void SkinPopup::Frame() {
  // Only the open tab's list is handled, as the other is switched off.
  if (engine::ScrollList* list = (fxTab ? fxScroll : skinScroll).Get(); list && IsOpen())
    ScrollWindow::ShowOnlyInside(*list);
}

void SkinPopup::RefreshSelected() { PutOn(selectedFrame, FindEntry(fxTab ? showingFxId : showingSkinId)); }

// Sets the buttons for one of three cases. An owned item shows select, pressable unless in use; a
// quest reward shows its text; any other item shows buy with its price. Try is offered in both
// cases that are not owned.
void SkinPopup::ShowButtons(bool owned, bool inUse, bool hasQuest, const std::string& quest, std::int32_t price) {
  SetOn(tryBtn, !owned);
  SetOn(selectBtn, owned);
  if (owned) {
    SetOn(buyBtn, false);
    SetOn(howToUnlockText, false);
    // For the item in use the button stays visible but cannot be pressed.
    SetPressable(selectBtn, !inUse);
    return;
  }
  SetOn(buyBtn, !hasQuest);
  SetOn(howToUnlockText, hasQuest);
  if (hasQuest) {
    if (engine::Text* text = howToUnlockText.Get()) text->SetText(quest);
    return;
  }
  SetOn(buyByGoldGroup, true);
  if (engine::Text* text = goldPriceText.Get()) text->SetText(Quilnar::Utils::NumberToKMB(price));
}

void SkinPopup::ClearNewTag(std::int32_t id) {
  UserData& profile = UserData::Cache();
  // The profile is saved only if a tag was really removed, so looking at an old skin costs no
  // write.
  if (std::erase(profile.newSkinTag, id) > 0) {
    profile.Save();
    // Goes through the skin list whichever tab is open, since only skins carry this tag.
    for (const auto& entry : skinAvatars)
      if (AvatarScrollUnit* found = entry.Get(); found && found->Id == id) found->SetNewTag(false);
  }
}

void SkinPopup::ShowSkin(std::int32_t id) {
  if (id >= 0) {
    // A press on the skin already shown does nothing. A negative id skips this test, so the same
    // skin can be shown again.
    if (id == showingSkinId) return;
    showingSkinId = id;
    RefreshSelected();
  }
  MetaLinks::Call(&MetaLinks::ShowcaseSkin, showingSkinId);
  // Showing a skin counts as having seen it, including the one shown when the popup opens.
  ClearNewTag(showingSkinId);
  const UserData& profile = UserData::Cache();
  std::string quest;
  const bool owned = profile.GetOwnedSkin(showingSkinId);
  // An owned skin is not looked up as a quest reward, so it gets the select button even if a quest
  // gave it.
  const bool hasQuest = !owned && MyConst::QuestSkinId(showingSkinId, quest);
  ShowButtons(owned, showingSkinId == profile.SkinId(), hasQuest, quest, owned ? 0 : SkinPrice(showingSkinId));
}

void SkinPopup::ShowFx(std::int32_t id) {
  if (id >= 0) {
    if (id == showingFxId) return;
    showingFxId = id;
    RefreshSelected();
  }
  MetaLinks::Call(&MetaLinks::ShowcaseFx, showingFxId);
  // Keeps the effect visible on the showcase while the player looks through effects; Close
  // switches it off.
  MetaLinks::Call(&MetaLinks::SetAlwaysShowFx, true);
  const UserData& profile = UserData::Cache();
  std::string quest;
  const bool owned = profile.GetOwnedFx(showingFxId);
  const bool hasQuest = !owned && MyConst::QuestFxId(showingFxId, quest);
  ShowButtons(owned, showingFxId == profile.SpeedUpFxId(), hasQuest, quest, owned ? 0 : FxPrice(showingFxId));
}

void SkinPopup::TryClick() {
  UIManager* ui = UIManager::I();
  if (!ui) return;
  // The reward callback can run after the popup is gone, so it holds a handle and does nothing if
  // the popup no longer exists.
  const engine::Ref<SkinPopup> self(this);
  ui->CheckAndShowReward(
      [self] {
        SkinPopup* popup = self.Get();
        if (!popup) return;
        UserData::SetTrySkin(popup->showingSkinId);
        // The skin shown is tried from either tab, the effect only from its own. Both ids are read
        // when the reward arrives, while those passed with "TrySkin" are from the moment of the
        // press.
        if (popup->fxTab) UserData::SetTrySpeedUpFx(popup->showingFxId);
        popup->Close(true);
      },
      "TrySkin", {{"skin_id", showingSkinId}, {"fx_id", showingFxId}});
}

void SkinPopup::BuyClick() {
  UserData& profile = UserData::Cache();
  const std::int32_t id = fxTab ? showingFxId : showingSkinId;
  // Stops a second press from charging again for an item already bought.
  if (fxTab ? profile.GetOwnedFx(id) : profile.GetOwnedSkin(id)) return;
  const std::int32_t price = fxTab ? FxPrice(id) : SkinPrice(id);
  // A price of 0 or less means not for sale and gets the same message as too few coins. With a
  // price of 500, 499 coins are refused and 500 are enough.
  if (price <= 0 || profile.coin < price) {
    if (UIManager* ui = UIManager::I()) ui->ShowToastText(std::string(MetaTexts::NOT_ENOUGH_GOLD));
    return;
  }
  // Payment, ownership and selection are all changed before the one save below, so they are stored
  // together.
  profile.AddCoin(-price, fxTab ? CoinReason::BUY_SPEED_UP_FX : CoinReason::BUY_SKIN);
  if (fxTab) {
    profile.SetOwnedFx(id);
    profile.SetSpeedUpFxId(id);
  } else {
    profile.SetOwnedSkin(id, false);
    profile.SetSkinId(id);
  }
  profile.Save();

  // Needs the new id in the profile already: it finds the entry by the id in use, refreshes its
  // lock and moves the tick there.
  RefreshTick(profile);
  // Sets by hand what ShowButtons gives for an owned item in use. The quest text needs no change,
  // as it is hidden whenever the buy button shows.
  SetOn(tryBtn, false);
  SetOn(buyBtn, false);
  SetOn(selectBtn, true);
  SetPressable(selectBtn, false);
  if (fxTab)
    AnalyticsManager::LogEvent("buy_fx", {{"fx_id", id}});
  else
    AnalyticsManager::LogEvent("buy_skin", {{"skin_id", id}});
}

// Ownership is not tested here; the method relies on ShowButtons offering select for owned items
// only.
void SkinPopup::SelectClick() {
  UserData& profile = UserData::Cache();
  if (fxTab)
    profile.SetSpeedUpFxId(showingFxId);
  else
    profile.SetSkinId(showingSkinId);
  profile.Save();
  // Follows the change of id, as the tick goes to the entry the profile now names.
  RefreshTick(profile);
  // The item is now in use, so selecting it again would have no effect.
  SetPressable(selectBtn, false);
}
