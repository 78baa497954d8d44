/*
 * Keeps one opener per button in an array indexed by the enum value; Open runs the pressed
 * button's opener, or logs and returns false when the slot is empty.
 */
#include "ui/home/meta_popup_table.hpp"

#include "engine/core/log.hpp"

#include <string>

bool MetaPopupTable::Open(MetaButton button) const {
  const Opener& opener = openers[Index(button)];
  if (!opener) {
    engine::Log::Info("Home: the " + std::string(NameOf(button)) +
                      " button opens nothing: no popup is plugged in for it yet");
    return false;
  }
  opener();
  return true;
}

std::string_view MetaPopupTable::NameOf(MetaButton button) {
  // Listed in the order of MetaButton, since the enum value is the index.
  static constexpr std::array<std::string_view, META_BUTTON_COUNT> names{
      "daily reward", "idle reward", "lucky wheel", "skins", "shop",
      "upgrades",     "ranking",     "event",       "settings", "player name"};
  return names[Index(button)];
}
