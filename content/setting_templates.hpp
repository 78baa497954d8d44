#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

class ChangeNamePopup;
class SettingMenu;

/// The settings panel: vibration, sound and music switches and a close button, over a dimmed screen.
engine::Template<SettingMenu> MakeSettingMenuTemplate(std::shared_ptr<UiKit> kit);
/// The name popup: a one-line input with the current name and a confirm button.
engine::Template<ChangeNamePopup> MakeChangeNamePopupTemplate(std::shared_ptr<UiKit> kit);
