#pragma once

#include "content/ui_kit.hpp"

#include <memory>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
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

/// Makes a settings panel under `parent` (the screens layer); it drops in at once and
/// destroys itself when closed, so each press of the settings button makes a new one.
SettingMenu& OpenSettingMenu(engine::SceneObject& parent, std::shared_ptr<UiKit> kit);
