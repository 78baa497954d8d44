/*
 * Fills the home screen from the player's profile and runs its skin showcase. ShowDemoTrain leaves
 * behind the list, the index and the shown ids that browsing and trying read, so both do nothing
 * until it has found a skin to offer. A trial goes through the reward gate and comes back in
 * OnTrySkinPaid, which stores it and turns the showcase to the profile's skin and effect. After a
 * match a delayed routine considers the first daily popup and records that step in the profile.
 */
#include "ui/home/home_ui.hpp"

#include "arena/demo_train.hpp"
#include "config/cube_resource.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/home/select_mode_popup.hpp"
#include "ui/home/skill_number_info.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/spin_popup.hpp"

#include <string>

namespace {

// An unset handle, or one whose object is gone, is passed over, so a scene may leave out a dot or
// a group.
void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.Get()) o->SetOn(on);
}

}  // namespace

void HomeUI::Started() {
  // A content object wired beforehand is kept; only an empty handle takes the first child.
  if (!main && Object().ChildCount() > 0) main = Object().Child(0);
  UpdatePlayerName();
}

void HomeUI::Show() {
  SetOn(main, true);
  const UserData& user = UserData::Cache();
  for (const engine::Ref<engine::SceneObject>& object : hideOnTutorial) SetOn(object, user.startGameCount != 0);
  RefreshRedDot();
  SkillNumberInfo::RefreshAll();
  RefreshSkipTicketNumber();
  CoinDisplay::Show();
}

void HomeUI::Hide() { SetOn(main, false); }

void HomeUI::RefreshRedDot() {
  const UserData& user = UserData::Cache();
  SetOn(checkInRedDot, DailyRewardPopup::CanClaim(user));
  SetOn(idleRewardRedDot, IdleRewardPopup::ShowRedDot(user));
  SetOn(luckySpinRedDot, SpinPopup::CanSpinFree(user));
  SetOn(newSkinTag, !user.newSkinTag.empty());
}

void HomeUI::RefreshSkipTicketNumber() {
  if (engine::Text* label = skipTicketNumber.Get()) label->SetText(std::to_string(UserData::Cache().skipTicket));
}

void HomeUI::UpdatePlayerName() {
  if (engine::Text* label = playerNameText.Get()) label->SetText(UserData::Cache().name);
}

void HomeUI::SetActiveNewSkinTag(bool active) { SetOn(newSkinTag, active); }

void HomeUI::HideTrySkinButton() { SetOn(trySkinGroup, false); }

void HomeUI::StartGameClick() {
  if (PopupManager* popups = PopupManager::I()) popups->Show<SelectModePopup>();
}

void HomeUI::ShowDemoTrain() {
  const UserData& user = UserData::Cache();
  // Rebuilt on each call, so a skin gained since the last one is no longer offered.
  notOwnedIds.clear();
  for (std::int32_t id : user.GetNotOwnedSkinIds()) notOwnedIds.push_back(id);
  DemoTrain* showcase = DemoTrain::I();
  if (!notOwnedIds.empty()) {
    // Which skin the showcase offers is for the eye only: the cosmetic stream keeps the
    // game's seeded draws the same whatever the home screen shows.
    engine::Random& random = GetEngine().CosmeticRandom();
    // The result is used directly as an index, so the upper bound has to be exclusive: three skins
    // give 0, 1 or 2.
    idxNotOwnedList = random.Range(0, static_cast<int>(notOwnedIds.size()));
    showingSkinId = notOwnedIds[static_cast<std::size_t>(idxNotOwnedList)];
    const CubeResource* resource = CubeResource::I();
    showingFxId = resource ? random.Range(0, resource->TotalFx()) : 0;
    SetOn(trySkinGroup, true);
    if (showcase) showcase->ActiveAndRun(showingSkinId, showingFxId);
  } else {
    // Zero stands for no offer, and TrySkinClick stops on it.
    showingSkinId = 0;
    SetOn(trySkinGroup, false);
    if (showcase) showcase->ActiveAndRun(user.SkinId(), user.SpeedUpFxId());
  }
}

void HomeUI::OnChangeNotOwnedSkinClick(bool next) {
  if (notOwnedIds.empty()) return;
  const int count = static_cast<int>(notOwnedIds.size());
  // Adding count before the remainder keeps a step back from going negative: with three skins,
  // back from 0 gives (0 - 1 + 3) % 3 = 2, and next from 2 gives 0.
  idxNotOwnedList = next ? (idxNotOwnedList + 1) % count : (idxNotOwnedList - 1 + count) % count;
  showingSkinId = notOwnedIds[static_cast<std::size_t>(idxNotOwnedList)];
  // Only the skin changes; the effect drawn in ShowDemoTrain stays for the whole round of
  // browsing.
  if (DemoTrain* showcase = DemoTrain::I()) showcase->ChangeSkin(showingSkinId);
}

void HomeUI::TrySkinClick() {
  UIManager* ui = UIManager::I();
  if (!ui || showingSkinId == 0) return;
  // Copied at the click, because the player may browse on before the reward is paid: the trial is
  // for the pair that was showing then.
  const std::int32_t skinId = showingSkinId;
  const std::int32_t fxId = showingFxId;
  // A video may pay long after the click, so the callback holds a handle and does nothing if the
  // screen is gone.
  const engine::Ref<HomeUI> self(*this);
  ui->CheckAndShowReward(
      [self, skinId, fxId] {
        if (HomeUI* home = self.Get()) home->OnTrySkinPaid(skinId, fxId);
      },
      "HomeTrySkin", {{"skin_id", skinId}, {"fx_id", fxId}});
}

void HomeUI::OnTrySkinPaid(std::int32_t skinId, std::int32_t fxId) {
  UserData::SetTrySkin(skinId);
  UserData::SetTrySpeedUpFx(fxId);
  SetOn(trySkinGroup, false);
  const UserData& user = UserData::Cache();
  if (DemoTrain* showcase = DemoTrain::I()) {
    showcase->ChangeSkin(user.SkinId());
    showcase->ChangeFx(user.SpeedUpFxId());
  }
}

void HomeUI::CheckAndShowAutoPopup() { StartRoutine(AutoPopup()); }

engine::Routine HomeUI::AutoPopup() {
  co_await engine::WaitRealSeconds{AUTO_POPUP_DELAY};
  UserData& user = UserData::Load();
  // The index is 0 until the step below is recorded; any other value ends the routine, so the
  // offer is not repeated.
  if (user.tutPopupIdx != 0) co_return;
  if (user.startGameCount < DailyRewardPopup::ShowOnLevel()) co_return;
  // The first daily popup is offered once: a scene without it (a test's) keeps the offer
  // for later rather than spending it on nothing; the table logs why.
  if (DailyRewardPopup::CanClaim(user) && user.dailyIndex == 0 && !metaPopups.Open(MetaButton::Daily)) co_return;
  // Also reached when there is no first daily reward to claim: the step then counts as done
  // without a popup having opened.
  ++user.tutPopupIdx;
  user.Save();
}
