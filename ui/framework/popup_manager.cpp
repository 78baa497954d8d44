#include "ui/framework/popup_manager.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_rect.hpp"

void PopupManager::ShowPlaced(Popup& popup) {
  // A placed popup that was switched off cannot be copied; it is switched on and shown.
  popup.Object().SetOn(true);
  popup.SetReuse(true);
  popup.Show();
}

Popup& PopupManager::ShowCopy(Popup& copy) {
  copy.SetReuse(false);
  copy.Show();
  if (MoveToSafeArea* area = moveToSafeArea.Get())
    if (engine::UiRect* header = copy.needInSafeZone.Get()) area->Move(*header);
  return copy;
}
