/*
 * Connects the home screen and the showcase train to the meta-game in both directions. Button
 * presses go through the home screen's popup table to openers that ask the popup manager for a
 * popup; calls from the meta-game go through MetaLinks back to the home screen or the train.
 * ConnectMetaScreens registers the popups first, then plugs the buttons and fills the links.
 * Targets are found at the moment of the call, and a missing one turns the call into a no-op.
 */
#include "arena/demo_train.hpp"
#include "content/meta_screens.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/scene_object.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/meta/change_name_popup.hpp"
#include "ui/meta/daily_reward_popup.hpp"
#include "ui/meta/event_notification_popup.hpp"
#include "ui/meta/idle_reward_popup.hpp"
#include "ui/meta/meta_links.hpp"
#include "ui/meta/ranking_popup.hpp"
#include "ui/meta/setting_menu.hpp"
#include "ui/meta/shop_popup.hpp"
#include "ui/meta/skin_popup.hpp"
#include "ui/meta/spin_popup.hpp"
#include "ui/meta/upgrade_popup.hpp"

namespace {

// The registry and the screens are looked up at each press: nothing is kept across frames.
template <class P>
MetaPopupTable::Opener Shows() {
  return [] {
    if (PopupManager* popups = PopupManager::I()) popups->Show<P>();
  };
}

// For popups registered with AddButtonPopup. The choice between this and Shows must agree with
// RegisterMetaPopups: daily, idle, spin, ranking and upgrade go through ShowBP, the rest through
// Show.
template <class P>
MetaPopupTable::Opener ShowsFromButton() {
  return [] {
    if (PopupManager* popups = PopupManager::I()) popups->ShowBP<P>();
  };
}

template <class F>
void OnHome(F act) {
  if (HomeUI* home = HomeUI::I()) act(*home);
}

template <class F>
void OnShowcase(F act) {
  if (DemoTrain* showcase = DemoTrain::I()) act(*showcase);
}

void PlugButtons(MetaPopupTable& table, HomeUI& home, std::shared_ptr<UiKit> kit) {
  table.Plug(MetaButton::Daily, ShowsFromButton<DailyRewardPopup>());
  table.Plug(MetaButton::Idle, ShowsFromButton<IdleRewardPopup>());
  table.Plug(MetaButton::Spin, ShowsFromButton<SpinPopup>());
  table.Plug(MetaButton::Ranking, ShowsFromButton<RankingPopup>());
  table.Plug(MetaButton::Upgrades, ShowsFromButton<UpgradePopup>());
  table.Plug(MetaButton::Skins, Shows<SkinPopup>());
  table.Plug(MetaButton::Shop, Shows<ShopPopup>());
  table.Plug(MetaButton::Event, Shows<EventNotificationPopup>());
  table.Plug(MetaButton::Name, Shows<ChangeNamePopup>());
  // One settings panel at a time, made under the home screen's content; a new one only
  // once the last is gone or switched off.
  auto open = std::make_shared<engine::Ref<SettingMenu>>();
  // A handle rather than a plain reference, because the opener may outlive the home screen; Get is
  // tested for null below.
  const engine::Ref<HomeUI> target(home);
  table.Plug(MetaButton::Settings, [target, kit, open] {
    HomeUI* screen = target.Get();
    engine::SceneObject* main = screen ? screen->main.Get() : nullptr;
    if (!main) return;
    // A panel still showing swallows the press. At the first press the reference is empty, so the
    // test fails and a panel is made.
    if (const SettingMenu* menu = open->Get(); menu && menu->Object().IsOnInTree()) return;
    *open = OpenSettingMenu(*main, kit);
  });
}

void FillLinks(MetaLinks& links) {
  links.RefreshRedDots = [] { OnHome([](HomeUI& h) { h.RefreshRedDot(); }); };
  links.ShowHome = [](bool show) { OnHome([show](HomeUI& h) { show ? h.Show() : h.Hide(); }); };
  links.HideTryGroup = [] { OnHome([](HomeUI& h) { h.HideTrySkinButton(); }); };
  links.SetNewSkinBadge = [](bool on) { OnHome([on](HomeUI& h) { h.SetActiveNewSkinTag(on); }); };
  links.RefreshName = [] { OnHome([](HomeUI& h) { h.UpdatePlayerName(); }); };
  // Runs the home screen's own start-click handler, so the link and the button share one path.
  links.OpenSelectMode = [] { OnHome([](HomeUI& h) { h.StartGameClick(); }); };
  links.ShowcaseSkin = [](int id) { OnShowcase([id](DemoTrain& t) { t.ChangeSkin(id); }); };
  links.ShowcaseFx = [](int id) { OnShowcase([id](DemoTrain& t) { t.ChangeFx(id); }); };
  links.MovePreviewCam = [](bool toPreview, float seconds) {
    // Both values are copied into the inner lambda, which OnShowcase runs before returning.
    OnShowcase([=](DemoTrain& t) { t.MovePreviewCam(toPreview, seconds); });
  };
  links.SetAlwaysShowFx = [](bool on) { OnShowcase([on](DemoTrain& t) { t.SetAlwaysShowFx(on); }); };
}

}  // namespace

void ConnectMetaScreens(PopupManager& popups, std::shared_ptr<UiKit> kit, HomeUI& home,
                        const MetaHomeButtons& buttons) {
  RegisterMetaPopups(popups, kit, buttons);
  // The kit is moved here, so this must stay its last use; registration above took a copy.
  PlugButtons(home.metaPopups, home, std::move(kit));
  FillLinks(MetaLinks::Of());
}
