#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <cstdint>
#include <memory>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class SkinPopup;
class UserData;

/// One entry of the skins screen's lists: a skin's or a speed-up effect's picture in a
/// frame tinted by its rarity, with a lock while it is not owned and, for skins, a "new"
/// tag. Pressing it shows the item on the owning popup.
class AvatarScrollUnit final : public engine::Component {
 public:
  /// The item's id; -1 until `Init`.
  std::int32_t Id = -1;
  engine::Ref<engine::Image> frame;
  engine::Ref<engine::Image> avatar;
  engine::Ref<engine::SceneObject> newTag;
  engine::Ref<engine::SceneObject> lockIcon;
  engine::Ref<SkinPopup> skinPopup;
  bool isFx = false;

  /// Sets the entry up from the live profile: id 0 (or less) has no lock and no tag;
  /// otherwise the lock shows while not owned and a skin's tag while the profile marks it new.
  void Init(bool fx, std::int32_t id, const engine::Color& frameColor, std::shared_ptr<engine::Texture> avatarSprite,
            SkinPopup& owner);
  /// Shows the lock again from `profile`.
  void RefreshLock(const UserData& profile);
  void SetNewTag(bool active);
  /// The entry's button action: the owner shows this item.
  void OnClick();
};
