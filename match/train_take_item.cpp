#include "match/train.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "match/match_trace.hpp"
#include "profile/setting_data.hpp"
#include "services/audio_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

// Items a train picks up. The timed powers (speed-up, magnet, shield) are the power-ups'
// to apply; until they are built, those items are used up without effect.
void Train::TakeItem(ItemType type) {
  const bool mine = IsMyTrain();
  MatchTrace::Note("item", {{"train", Object().Name()}, {"type", ItemTypeName(type)}});
  if (mine) {
    if (AudioManager* audio = AudioManager::I())
      AudioManager::PlaySound(type == ItemType::BoxCoin ? audio->collectCoin : audio->collectBooster);
    if (type != ItemType::BoxCoin && SettingData::VibrationEnable()) GetEngine().GetDevice().Vibrate();
  }
  switch (type) {
    case ItemType::X2:
    case ItemType::Div2: {
      // A head level change while the second cube is still joining would break its merge.
      const Cube* second = Item(1);
      const bool busy = second && (second->State == CubeState::Inserting || second->State == CubeState::MergeMoving);
      if (!busy) ChangeCubeHeadLevel(type == ItemType::X2 ? 1 : -1);
      break;
    }
    case ItemType::BoxCoin:
      if (mine)
        if (InGameUI* ui = InGameUI::I()) ui->OnCollectItem(true, GetTransform().Position());
      break;
    case ItemType::SpeedUp:
    case ItemType::Magnet:
    case ItemType::Shield:
      break;
  }
}
