#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class EventNotificationPopup;
class EventShopPopup;

/// One skin the event shop sells, and its price in event items.
struct EventOffer {
  std::int32_t skinId = 0;
  std::int32_t price = 0;
};
/// The event shop's offers, in the order shown.
const std::vector<EventOffer>& EventShopOffers();

/// The event notice: the time left to the event's end and a Go button to the mode selection.
engine::Template<EventNotificationPopup> MakeEventNotificationPopupTemplate(std::shared_ptr<UiKit> kit);
/// The event shop: the player's event items and a card per offer with its buy and video buttons.
engine::Template<EventShopPopup> MakeEventShopPopupTemplate(std::shared_ptr<UiKit> kit);
