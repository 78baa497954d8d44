#pragma once

#include "engine/core/handle.hpp"
#include "ui/framework/move_from_left_popup.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

/// One offer of the event shop: a skin for event items (or a video).
struct EventShopButtonInfo {
  engine::Ref<engine::Button> buyButton;
  /// The offer's video button; may be empty.
  engine::Ref<engine::Button> videoButton;
  std::int32_t price = 0;
  std::int32_t skinId = 0;
};

/// The event shop: a fixed set of skins sold for the event items collected in Event
/// matches, or for a video. Opened with `PopupManager::Show<EventShopPopup>()`.
class EventShopPopup : public MoveFromLeftPopup {
 public:
  engine::Ref<engine::Text> eventItemText;
  std::vector<EventShopButtonInfo> buyButton;

  void Show() override;
  /// The item count, and each offer pressable only while its skin is not owned.
  void UpdateUI();
  /// Button action: "NOT ENOUGH ITEM" when the items are short; else they are spent and
  /// the skin is owned (tagged new), worn and put on the showcase. An owned skin or an
  /// id without an offer is refused (logged).
  void BuySkin(std::int32_t skinId);
  /// Button action: the rewarded-action gate ("EventSkin" + id), then the skin as above, for free.
  void ShowVideo(std::int32_t skinId);

 private:
  const EventShopButtonInfo* Offer(std::int32_t skinId) const;
  void GrantSkin(std::int32_t skinId);
};
