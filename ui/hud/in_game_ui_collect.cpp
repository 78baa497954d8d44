#include "ui/hud/in_game_ui.hpp"

void InGameUI::OnCollectItem(bool isCoin, glm::vec3 itemPos) {
  ++(isCoin ? coinCollects : eventItemCollects);
  lastCollectPos = itemPos;
}
