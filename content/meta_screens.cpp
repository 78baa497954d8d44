/*
 * Registers the meta-game's popups and creates settings panels on request. Popups that grow out of
 * a home button are registered together with that button, the others as plain templates. The popup
 * templates are handed the same shared kit. The settings panel bypasses the registry and is
 * created directly in the parent's scene.
 */
#include "content/meta_screens.hpp"

#include "content/event_templates.hpp"
#include "content/ranking_templates.hpp"
#include "content/reward_templates.hpp"
#include "content/setting_templates.hpp"
#include "content/shop_templates.hpp"
#include "content/skin_templates.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/meta/change_name_popup.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/event_notification_popup.hpp"
#include "ui/meta/event_shop_popup.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/ranking_popup.hpp"
#include "ui/meta/setting_menu.hpp"
#include "ui/meta/shop_popup.hpp"
#include "ui/meta/skin_popup.hpp"
#include "ui/meta/spin_popup.hpp"
#include "ui/meta/upgrade_popup.hpp"

void RegisterMetaPopups(PopupManager& popups, std::shared_ptr<UiKit> kit, const MetaHomeButtons& buttons) {
  // The null test comes before the dereference, so a missing button skips its own popup and leaves
  // the others registered.
  if (buttons.daily) popups.AddButtonPopup(MakeDailyRewardPopupTemplate(kit), *buttons.daily);
  if (buttons.idle) popups.AddButtonPopup(MakeIdleRewardPopupTemplate(kit), *buttons.idle);
  if (buttons.spin) popups.AddButtonPopup(MakeSpinPopupTemplate(kit), *buttons.spin);
  if (buttons.ranking) popups.AddButtonPopup(MakeRankingPopupTemplate(kit), *buttons.ranking);
  if (buttons.upgrade) popups.AddButtonPopup(MakeUpgradePopupTemplate(kit), *buttons.upgrade);
  popups.Add(MakeSkinPopupTemplate(kit));
  popups.Add(MakeShopPopupTemplate(kit));
  popups.Add(MakeEventNotificationPopupTemplate(kit));
  popups.Add(MakeEventShopPopupTemplate(kit));
  popups.Add(MakeChangeNamePopupTemplate(kit));
}

SettingMenu& OpenSettingMenu(engine::SceneObject& parent, std::shared_ptr<UiKit> kit) {
  // Builds a fresh template per call. The panel destroys itself on closing, so a caller that keeps
  // the result should hold an engine::Ref, as the settings button does, not the bare reference.
  return parent.GetScene().Create(MakeSettingMenuTemplate(std::move(kit)), &parent);
}
