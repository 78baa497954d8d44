#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "profile/setting_data.hpp"
#include "services/audio_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

// Items a train picks up: the player hears and sees (and feels) each pick-up; the item's
// effect is the same for every train, except coin boxes, which only pay the player.
void Train::TakeItem(ItemType type) {
  const bool mine = IsMyTrain();
  MatchTrace::Note("item", {{"train", Object().Name()}, {"type", ItemTypeName(type)}});
  if (mine) {
    if (takeItemFxTemplate.Valid()) {
      engine::Transform& t = GetTransform();
      engine::ObjectPool::Of(GetEngine()).Spawn(takeItemFxTemplate, t.Position(), t.Rotation(), &Object()).Play();
    }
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
      MatchTrace::Note("item_effect", {{"train", Object().Name()}, {"type", ItemTypeName(type)}, {"applied", !busy}});
      break;
    }
    case ItemType::SpeedUp: ActiveSpeedUp(true); break;
    case ItemType::Magnet: ActiveMagnet(); break;
    case ItemType::Shield: ActiveImmortal(); break;
    case ItemType::BoxCoin:
      if (mine)
        if (InGameUI* ui = InGameUI::I()) ui->OnCollectItem(true, GetTransform().Position());
      MatchTrace::Note("item_effect", {{"train", Object().Name()}, {"type", ItemTypeName(type)}, {"applied", mine}});
      break;
  }
}
