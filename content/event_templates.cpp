/*
 * Builds the event notice and the event shop as popup templates and connects their buttons. Each
 * lambda takes a standard popup frame, adds the popup component and fills its fields, then ties
 * presses to the component's methods. The shop's cards come from the table in EventShopOffers, one
 * per row, and the notice leads to the shop through the popup manager.
 */
#include "content/event_templates.hpp"

#include "config/cube_resource.hpp"
#include "content/interface_templates.hpp"
#include "content/meta_widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/meta/event_notification_popup.hpp"
#include "ui/meta/event_shop_popup.hpp"

#include <string>

namespace {
const engine::Color EVENT_COLOR{0.56f, 0.27f, 0.86f, 1.0f};
const engine::Color CARD{0.93f, 0.89f, 0.97f, 1.0f};
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Each row is a skin id followed by its price: {22, 60} sells skin 22 for 60 items.
const std::vector<EventOffer>& EventShopOffers() {
  // Event skins: the rarer the skin, the more event items; an Event match pays a few dozen.
  static const std::vector<EventOffer> offers{{22, 60}, {19, 120}, {23, 200}};
  return offers;
}

engine::Template<EventNotificationPopup> MakeEventNotificationPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"EventNotificationPopup", [kit](engine::SceneObject& root) -> EventNotificationPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "EVENT", .panelSize = {900, 900}});
            EventNotificationPopup& popup = root.Add<EventNotificationPopup>();
            popup.needInSafeZone = *frame.header;
            // The frame's close button is dereferenced here, so the frame options must not turn it
            // off.
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            PlacedLabel(panel, "Pitch", "Collect event items and win rare skins!", {0.0f, 200.0f}, {800.0f, 140.0f},
                        UI_LABEL_SIZE, UI_DARK_TEXT);
            PlacedLabel(panel, "EndsIn", "Ends in", {0.0f, 60.0f}, {800.0f, 60.0f}, UI_LABEL_SIZE, UI_DARK_TEXT, false);
            // The text is what shows until the popup writes a time into it.
            popup.timeLeftText = PlacedLabel(panel, "TimeLeft", "EVENT ENDED", {0.0f, -30.0f}, {800.0f, 100.0f},
                                             UI_TITLE_SIZE, EVENT_COLOR);
            engine::Button& go = AddButton(*kit, panel, "Go", "GO!", {-210.0f, -260.0f}, {380.0f, 160.0f}, UI_BUTTON_GREEN);
            OnPress(go, popup, [](EventNotificationPopup& p) { p.GoButtonClick(); });
            // The event shop sells what the event's items buy: reached from the notice.
            engine::Button& shop = AddButton(*kit, panel, "EventShop", "SHOP", {210.0f, -260.0f}, {380.0f, 160.0f}, EVENT_COLOR);
            // The notice closes before the shop opens, and `p` is not used after Close. Without a
            // popup manager the press only closes the notice.
            OnPress(shop, popup, [](EventNotificationPopup& p) {
              p.Close();
              if (PopupManager* popups = PopupManager::I()) popups->Show<EventShopPopup>();
            });
            return popup;
          }};
}

engine::Template<EventShopPopup> MakeEventShopPopupTemplate(std::shared_ptr<UiKit> kit) {
  return {"EventShopPopup", [kit](engine::SceneObject& root) -> EventShopPopup& {
            const PopupFrame frame = BuildPopupFrame(*kit, root, {.title = "EVENT SHOP", .panelSize = {960, 1400}});
            EventShopPopup& popup = root.Add<EventShopPopup>();
            popup.needInSafeZone = *frame.header;
            WireCloseButton(popup, *frame.closeButton);
            engine::SceneObject& panel = *frame.panel;
            engine::Image& item = PlacedBox(*kit, panel, "ItemIcon", {-120.0f, 500.0f}, {90.0f, 90.0f}, EVENT_COLOR);
            // Half of the 90 wide box, which turns the square into a disc.
            item.SetCornerRadius(45.0f);
            popup.eventItemText = PlacedLabel(panel, "EventItems", "0", {60.0f, 500.0f}, {300.0f, 100.0f},
                                              UI_TITLE_SIZE, UI_DARK_TEXT);
            // Looked up once while the shop is built. If there is no resource at that moment, the
            // skins keep plain white boxes and the shop still works.
            const CubeResource* resource = CubeResource::I();
            // Cards are 260 high and 300 apart, so three offers sit at y 260, -40 and -340, and
            // the last ends at -470. A fourth at -640 would reach -770, past the panel's edge at
            // -700.
            float y = 260.0f;
            for (const EventOffer& offer : EventShopOffers()) {
              // The skin id keeps the object names of the cards apart, as in "Buy22", so an id
              // should appear only once in the table.
              const std::string id = std::to_string(offer.skinId);
              // Card, avatar and buttons are all children of the panel and share `y`. The card
              // comes first so that the rest lies on top of it.
              PlacedBox(*kit, panel, "Offer" + id, {0.0f, y}, {880.0f, 260.0f}, CARD);
              engine::Image& avatar = PlacedBox(*kit, panel, "Skin" + id, {-320.0f, y}, {180.0f, 180.0f}, engine::WHITE);
              if (resource) avatar.SetPicture(resource->GetAvatar(offer.skinId));
              engine::Button& buy = AddButton(*kit, panel, "Buy" + id, std::to_string(offer.price), {0.0f, y},
                                              {300.0f, 150.0f}, EVENT_COLOR);
              engine::Button& video = AddButton(*kit, panel, "Video" + id, "VIDEO", {260.0f, y}, {200.0f, 150.0f},
                                                UI_BUTTON_BLUE);
              // The handlers hold a copy of the id, so they need nothing from the loop after it
              // ends.
              const std::int32_t skinId = offer.skinId;
              OnPress(buy, popup, [skinId](EventShopPopup& p) { p.BuySkin(skinId); });
              OnPress(video, popup, [skinId](EventShopPopup& p) { p.ShowVideo(skinId); });
              popup.buyButton.push_back({buy, video, offer.price, offer.skinId});
              y -= 300.0f;
            }
            return popup;
          }};
}
