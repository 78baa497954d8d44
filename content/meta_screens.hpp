#pragma once

#include "content/ui_kit.hpp"

#include <memory>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class HomeUI;
class PopupManager;
class SettingMenu;

/// The home buttons the meta-game's button popups grow out of. A button left empty
/// leaves its popup unregistered (opening it logs "Can't find popup type=…").
struct MetaHomeButtons {
  engine::Button* daily = nullptr;
  engine::Button* idle = nullptr;
  engine::Button* spin = nullptr;
  engine::Button* ranking = nullptr;
  engine::Button* upgrade = nullptr;
};

/// Registers every meta-game popup with the registry: the daily, idle, wheel, ranking and
/// upgrade popups as button popups of `buttons` (each opening a new copy), the skins, shop,
/// event notice, event shop and name popups as templates. Then, e.g.:
///   popups.ShowBP<DailyRewardPopup>()   popups.Show<SkinPopup>()
void RegisterMetaPopups(PopupManager& popups, std::shared_ptr<UiKit> kit, const MetaHomeButtons& buttons);

/// Joins the meta-game to the built home screen: registers every popup (the button popups
/// growing out of the home screen's own `buttons`), plugs each of the home screen's ten
/// meta-game buttons into `home.metaPopups`, and fills the running engine's `MetaLinks`
/// with the home screen and the showcase train (each looked up when a link is called).
void ConnectMetaScreens(PopupManager& popups, std::shared_ptr<UiKit> kit, HomeUI& home, const MetaHomeButtons& buttons);

/// Makes a settings panel under `parent` (the screens layer); it drops in at once and
/// destroys itself when closed, so each press of the settings button makes a new one.
SettingMenu& OpenSettingMenu(engine::SceneObject& parent, std::shared_ptr<UiKit> kit);
