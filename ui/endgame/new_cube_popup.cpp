/*
 * Offers three skills while the game is frozen. SetData fills the popup and stops the game clock,
 * and both buttons then end in Close, where the clock may start again. Declining closes directly,
 * but claiming closes only from the reward callback, so a claim that does not pay leaves the popup
 * open and the game frozen.
 */
#include "ui/endgame/new_cube_popup.hpp"

#include "config/cube_resource.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "match/cube.hpp"
#include "match/game_manager.hpp"
#include "profile/skill_type.hpp"
#include "profile/user_data.hpp"
#include "services/ads_manager.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

void NewCubePopup::Created() {
  const engine::Ref<NewCubePopup> self(this);
  if (engine::Button* claim = claimButton.Get())
    UiClick::Listen(*claim, [self] {
      if (NewCubePopup* popup = self.Get()) popup->OnClaimClick();
    });
  if (engine::Button* no = noThanksButton.Get())
    UiClick::Listen(*no, [self] {
      if (NewCubePopup* popup = self.Get()) popup->OnNoThankClick();
    });
}

void NewCubePopup::SetData(int skinId, int level) {
  if (engine::Image* avatar = skinAvatar.Get())
    if (const CubeResource* resource = CubeResource::I()) avatar->SetPicture(resource->GetAvatar(skinId));
  if (engine::Text* label = number.Get()) label->SetText(Cube::GetNumber(level));
  cubeLevel = level;
  GetEngine().GetClock().SetTimeScale(0.0f);
}

void NewCubePopup::OnClaimClick() {
  UIManager* ui = UIManager::I();
  if (!IsOpen() || !ui) return;
  const engine::Ref<NewCubePopup> self(this);
  // The skills are the player's once the video pays, even if the popup is gone by then.
  ui->CheckAndShowReward(
      [self] {
        // The grant is made and saved before the HUD and popup are looked up, because it must not
        // depend on either still existing.
        UserData& user = UserData::Cache();
        for (SkillType type : {SkillType::Hammer, SkillType::Magnet, SkillType::Shield}) user.AddSkillNumber(type, 1);
        user.Save();
        if (InGameUI* hud = InGameUI::I()) hud->UpdateSkillButtonNumber();
        if (NewCubePopup* popup = self.Get()) popup->Close();
      },
      "NewCube", {{"level", cubeLevel}});
}

void NewCubePopup::OnNoThankClick() {
  if (!IsOpen()) return;
  // The interstitial is requested while time is still stopped; Close comes after it.
  if (AdsManager* ads = AdsManager::I()) ads->ShowInterstitial("NewCube");
  Close();
}

void NewCubePopup::Close(bool withAnim) {
  if (!IsOpen()) return;
  const GameManager* gm = GameManager::I();
  // The IsOpen check above keeps a repeated close from restarting a clock that something else has
  // stopped since. Without a game manager the scale still returns to 1.
  if (!gm || gm->Stage == GameState::Running) GetEngine().GetClock().SetTimeScale(1.0f);
  ScalePopup::Close(withAnim);
}
