#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

class AvatarScrollUnit;
class SkinPopup;

/// One entry of the skins lists: a rarity-tinted frame (its button), the picture, the lock and the "NEW" tag.
engine::Template<AvatarScrollUnit> MakeAvatarEntryTemplate(std::shared_ptr<UiKit> kit);
/// The skins screen: two tabs, a list per tab in a grid, and the try / select / buy row with the quest line.
engine::Template<SkinPopup> MakeSkinPopupTemplate(std::shared_ptr<UiKit> kit);
