/*
 * Handles a collected coin box or event item. `OnCollectItem` counts it, flies one picture to the
 * counter and, for a coin box, starts the paying routine. Flight and payment run separately, so a
 * missing picture does not hold back the coins.
 */
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "match/game_manager.hpp"
#include "profile/accessibility_settings.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <charconv>

void InGameUI::OnCollectItem(bool isCoin, glm::vec3 itemPos) {
  ++(isCoin ? coinCollects : eventItemCollects);
  lastCollectPos = itemPos;
  // Both kinds share `collectItem` and `fakeCollectImage`, so the old flight ends and its picture
  // goes off before the next is chosen.
  collectItem.Kill(false);
  if (engine::Image* previous = fakeCollectImage.Get()) previous->Object().SetOn(false);
  fakeCollectImage = isCoin ? coinFakeCollectImage : eventItemFakeCollectImage;
  if (engine::Image* flying = fakeCollectImage.Get()) {
    const engine::Camera* cam = engine::Camera::Main();
    // Without a camera the picture starts at its target, so there is no visible travel.
    const glm::vec3 from = cam ? cam->WorldToScreen(itemPos) : fakeCollectTargetPos;
    flying->Object().SetOn(true);
    flying->GetTransform().SetPosition({from.x, from.y, 0.0f});
    collectItem = engine::TweenSystem::Of(GetEngine())
                      .MoveTo(flying->Object(), fakeCollectTargetPos,
                              AccessibilitySettings::ReducedMotion() ? REDUCED_COLLECT_FLY_TIME : COLLECT_FLY_TIME)
                      .BindTo(flying->Object())
                      .WhenDone([this, isCoin] {
                        if (engine::Image* arrived = fakeCollectImage.Get()) arrived->Object().SetOn(false);
                        if (isCoin) return;
                        const GameManager* gm = GameManager::I();
                        engine::Text* label = eventItemNumberText.Get();
                        if (!gm || !label) return;
                        char digits[12];
                        // The label takes the total at arrival rather than adding one, so it does
                        // not depend on earlier flights having finished.
                        const auto end = std::to_chars(digits, digits + sizeof digits, gm->EventItemNumber).ptr;
                        label->SetText(std::string(digits, end));
                      });
  }
  if (isCoin) {
    StopAddCoinAnim();
    coinAward = StartRoutine(AddCoinRoutine());
  }
}

void InGameUI::StopAddCoinAnim() { coinAward.Stop(); }

engine::Routine InGameUI::AddCoinRoutine() {
  co_await engine::WaitSeconds{COIN_AWARD_DELAY};
  CoinDisplay::Show();
  UserData& user = UserData::Cache();
  // Adding and saving have no wait between them, so stopping the routine cannot separate the two.
  user.AddCoin(rewardCoinItem, COIN_REASON, true);
  user.Save();
  co_await engine::WaitSeconds{COIN_AWARD_SHOW_TIME};
  CoinDisplay::Hide();
}
