#include "config/default_return_kind.hpp"
#include "config/item_setting_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"

// The speed-up's window and cooldown; the boost of the speed, its trail and the
// cooldown display come with the rest of the train's power-ups.

bool Train::CanSpeedUp() const { return speedUpEndTime < GetEngine().GetClock().GameTime(); }

void Train::ActiveSpeedUp(bool isItem) {
  if ((!isItem && !CanSpeedUp()) || !Running()) return;
  const auto setting = ItemSettingSheet::Get(0, DefaultReturnKind::Null);
  if (!setting) {
    engine::Log::Error("ActiveSpeedUp: no item settings");
    return;
  }
  const double active = isItem ? setting->speedUpItemTime : setting->speedUpTime;
  speedUpEndTime = GetEngine().GetClock().GameTime() + active + setting->speedUpTimeCooldown;
  MatchTrace::Note("speed_up", {{"train", Object().Name()}, {"item", isItem}, {"seconds", active}});
}
