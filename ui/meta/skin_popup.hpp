#pragma once

#include "config/rarity.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "ui/framework/move_from_right_popup.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class ScrollList;
class SceneObject;
class Text;
}  // namespace engine
class AvatarScrollUnit;
class UserData;

/// The skins screen: every cube skin and every speed-up effect in two tabs, the one
/// shown worn by the home screen's showcase train. An owned item can be selected, any
/// other bought at its rarity's price (`SkinPriceSheet`), tried for the next match for a
/// video, or, for a quest reward, read how to win it. Opened with
/// `PopupManager::Show<SkinPopup>()`; always opens on the skins tab.
class SkinPopup : public MoveFromRightPopup {
 public:
  /// The template of one list entry.
  engine::Template<AvatarScrollUnit> entryTemplate;
  engine::Ref<engine::ScrollList> skinScroll;
  engine::Ref<engine::ScrollList> fxScroll;
  engine::Ref<engine::Button> btnTabSkinCube;
  engine::Ref<engine::Button> btnTabSpeedUpFx;
  /// The mark on the entry in use and the frame on the entry shown.
  engine::Ref<engine::SceneObject> tickIcon;
  engine::Ref<engine::SceneObject> selectedFrame;
  engine::Ref<engine::Button> tryBtn;
  engine::Ref<engine::Button> selectBtn;
  engine::Ref<engine::Button> buyBtn;
  engine::Ref<engine::SceneObject> buyByGoldGroup;
  engine::Ref<engine::Text> goldPriceText;
  engine::Ref<engine::Text> howToUnlockText;
  /// The entries made so far, per tab (made on the tab's first opening).
  std::vector<engine::Ref<AvatarScrollUnit>> skinAvatars;
  std::vector<engine::Ref<AvatarScrollUnit>> speedUpFxAvatars;
  std::int32_t showingSkinId = 0;
  std::int32_t showingFxId = 0;
  std::array<engine::Color, RARITY_COUNT> rarityColors{engine::WHITE, engine::WHITE, engine::WHITE, engine::WHITE};
  bool fxTab = false;

  /// The coin price of a skin / an effect by its rarity; 0 or less: not for sale.
  static std::int32_t SkinPrice(std::int32_t skinId);
  static std::int32_t FxPrice(std::int32_t fxId);

  void Show() override;
  using Popup::Close;
  void Close(bool withAnim) override;
  /// Button actions.
  void OnChangeTabClick();
  /// Shows skin `id` (-1: the one shown again) on the showcase and the buttons for it.
  void ShowSkin(std::int32_t id);
  void ShowFx(std::int32_t id);
  void TryClick();
  void BuyClick();
  void SelectClick();

  void CreateAvatar(bool isFx, std::int32_t id, Rarity rarity, std::shared_ptr<engine::Texture> avatar,
                    engine::ScrollList& scroll);
  void InitSkinAvatar();
  void InitFxAvatar();
  /// Puts the in-use mark on the open tab's entry in use.
  void RefreshTick(const UserData& profile);
  /// Puts the shown frame on the open tab's entry shown.
  void RefreshSelected();

 protected:
  /// Shows only the entries that lie inside their list's window: the interface does not
  /// cut pictures at a list's edge, so an entry scrolled past it is hidden instead.
  void Frame() override;

 private:
  std::vector<engine::Ref<AvatarScrollUnit>>& OpenList() { return fxTab ? speedUpFxAvatars : skinAvatars; }
  AvatarScrollUnit* FindEntry(std::int32_t id);
  void ShowButtons(bool owned, bool inUse, bool hasQuest, const std::string& quest, std::int32_t price);
  void ClearNewTag(std::int32_t id);
};
