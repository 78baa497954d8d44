/*
 * Fills one list entry and passes its press to the popup that owns it. Skins and effects share the
 * code, and one flag chooses which ownership list is asked and which view the popup opens.
 */
#include "ui/meta/avatar_scroll_unit.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "profile/user_data.hpp"
#include "ui/meta/skin_popup.hpp"

#include <algorithm>

void AvatarScrollUnit::Init(bool fx, std::int32_t id, const engine::Color& frameColor,
                            std::shared_ptr<engine::Texture> avatarSprite, SkinPopup& owner) {
  Id = id;
  isFx = fx;
  skinPopup = owner;
  if (engine::Image* image = frame.Get()) image->SetColor(frameColor);
  if (engine::Image* image = avatar.Get()) image->SetPicture(std::move(avatarSprite));
  const UserData& profile = UserData::Cache();
  if (id <= 0) {
    if (engine::SceneObject* lock = lockIcon.Get()) lock->SetOn(false);
    SetNewTag(false);
    return;
  }
  // Reads the id and the kind stored above, so those must be set first.
  RefreshLock(profile);
  // An effect's tag is not touched here and keeps the state it had.
  if (!isFx) SetNewTag(std::ranges::find(profile.newSkinTag, id) != profile.newSkinTag.end());
}

void AvatarScrollUnit::RefreshLock(const UserData& profile) {
  // An id of 0 or less counts as owned, without asking the profile.
  const bool owned = Id <= 0 || (isFx ? profile.GetOwnedFx(Id) : profile.GetOwnedSkin(Id));
  if (engine::SceneObject* lock = lockIcon.Get()) lock->SetOn(!owned);
}

void AvatarScrollUnit::SetNewTag(bool active) {
  if (engine::SceneObject* tag = newTag.Get()) tag->SetOn(active);
}

void AvatarScrollUnit::OnClick() {
  SkinPopup* owner = skinPopup.Get();
  if (!owner) return;
  if (isFx)
    owner->ShowFx(Id);
  else
    owner->ShowSkin(Id);
}
