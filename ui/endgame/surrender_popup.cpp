/*
 * Ends the player's match on request: the yes button spends the revives, kills the train and
 * closes, while the no button only closes. Without a live train the death and the log entry are
 * skipped, but the popup still closes.
 */
#include "ui/endgame/surrender_popup.hpp"

#include "engine/ui/button.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "services/analytics_manager.hpp"
#include "ui/framework/ui_click.hpp"

#include <climits>
#include <string>

void SurrenderPopup::Created() {
  const engine::Ref<SurrenderPopup> self(this);
  if (engine::Button* yes = yesButton.Get())
    UiClick::Listen(*yes, [self] {
      if (SurrenderPopup* popup = self.Get()) popup->OnYesClick();
    });
  if (engine::Button* no = noButton.Get())
    UiClick::Listen(*no, [self] {
      if (SurrenderPopup* popup = self.Get()) popup->Close();
    });
}

void SurrenderPopup::OnYesClick() {
  if (!IsOpen()) return;
  GameManager* gm = GameManager::I();
  // Set before Die, so the count is already at its maximum when the death is handled.
  if (gm) gm->useReviveCount = INT_MAX;
  TrainManager* roster = TrainManager::I();
  if (Train* mine = roster ? roster->MyTrain.Get() : nullptr) {
    // Read before Die, so the logged level is that of the living train.
    const int level = mine->Level();
    mine->Die(false);
    AnalyticsManager::LogEvent("level_surrender", {{"mode", std::string(GameModeName(gm ? gm->Mode : GameMode::Hunting))},
                                                   {"number", std::to_string(level)}});
  }
  Close(false);
}
