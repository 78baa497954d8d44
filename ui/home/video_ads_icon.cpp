/*
 * Picks the ticket or the video picture for each icon from the cached ticket count. Enabled icons
 * share a list that RefreshAll walks, so one call after the count changes updates them together.
 */
#include "ui/home/video_ads_icon.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "profile/user_data.hpp"
#include "ui/home/home_ui.hpp"

#include <algorithm>

void VideoAdsIcon::Refresh() {
  engine::Image* shown = image ? image.Get() : Object().Find<engine::Image>();
  if (!shown) return;
  shown->SetPicture(UserData::Cache().skipTicket > 0 ? ticketSprite : videoSprite);
  shown->ApplyNativeSize();
}

bool VideoAdsIcon::ShowsTicket() const {
  const engine::Image* shown = image ? image.Get() : Object().Find<engine::Image>();
  // An unset ticket sprite answers false, so an icon with no picture is not taken for a ticket.
  return shown && ticketSprite && shown->Picture() == ticketSprite;
}

void VideoAdsIcon::RefreshAll() {
  for (VideoAdsIcon* icon : activeIcons) icon->Refresh();
  if (HomeUI* home = HomeUI::I()) home->RefreshSkipTicketNumber();
}

void VideoAdsIcon::Enabled() {
  Refresh();
  activeIcons.push_back(this);
}

void VideoAdsIcon::Disabled() {
  std::erase(activeIcons, this);
}

void VideoAdsIcon::Destroyed() { std::erase(activeIcons, this); }
