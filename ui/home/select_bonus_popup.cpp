/*
 * Offers the big cube and records the answer. Both buttons end in NextPopup, which passes the
 * choice to the roster and then closes the popup; the accepting one gets there through the reward
 * gate's callback.
 */
#include "ui/home/select_bonus_popup.hpp"

#include "config/cube_resource.hpp"
#include "engine/ui/image.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"

void SelectBonusPopup::Show() {
  if (IsOpen()) return;
  Popup::Show();
  const CubeResource* resource = CubeResource::I();
  if (engine::Image* avatar = skinAvatar.Get(); avatar && resource)
    avatar->SetPicture(resource->GetAvatar(UserData::Cache().SkinId()));
}

void SelectBonusPopup::OnXNumberClick() {
  UIManager* ui = UIManager::I();
  if (!ui) return;
  // The callback may run after this popup is gone, so it checks a Ref instead of capturing a plain
  // pointer.
  const engine::Ref<SelectBonusPopup> self(*this);
  ui->CheckAndShowReward(
      [self] {
        if (SelectBonusPopup* popup = self.Get()) popup->NextPopup(true);
      },
      "BigCubeBonus");
}

void SelectBonusPopup::NextPopup(bool bigCube) {
  if (TrainManager* roster = TrainManager::I()) roster->SetBigCube(bigCube);
  Close(false);
}
