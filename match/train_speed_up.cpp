// Train: the speed-up — a boost of the speed for a while, then a cooldown before the train
// may fire the next one; a trail plays behind the train while the boost lasts.
#include "config/cube_resource.hpp"
#include "config/default_return_kind.hpp"
#include "config/item_setting_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "ui/hud/in_game_ui.hpp"

std::shared_ptr<const ItemSettingSheet> Train::ItemSettings(const char* who) {
  // The match controller's row; without a controller (tools, tests) the sheet's row 0.
  const GameManager* gm = GameManager::I();
  auto setting = gm && gm->ItemSetting ? gm->ItemSetting : ItemSettingSheet::Get(0, DefaultReturnKind::Null);
  if (!setting && who) engine::Log::Error(std::string(who) + ": no item settings (ItemSettingSheet row 0)");
  return setting;
}

bool Train::CanSpeedUp() const { return speedUpEndTime < GetEngine().GetClock().GameTime(); }

bool Train::SpeedingUp() const { return speedUpRoutine.IsRunning(); }

float Train::NormalSpeed() const {
  if (!SpeedingUp()) return baseSpeed;
  const auto setting = ItemSettings("SetPaused");
  return setting ? baseSpeed * setting->speedUpXNumber : baseSpeed;
}

void Train::SetPaused(bool pause) {
  Held = pause;
  Speed = pause ? 0.0f : NormalSpeed();
}

void Train::ActiveSpeedUp(bool isItem) {
  if ((!isItem && !CanSpeedUp()) || !Running()) return;
  const auto setting = ItemSettings("ActiveSpeedUp");
  if (!setting) return;
  const double now = GetEngine().GetClock().GameTime();
  const float active = isItem ? setting->speedUpItemTime : setting->speedUpTime;
  speedUpXSpeedEndTime = now + active;
  speedUpEndTime = now + active + setting->speedUpTimeCooldown;
  MatchTrace::Note("speed_up", {{"train", Object().Name()}, {"item", isItem}, {"seconds", active}});
  if (IsMyTrain())
    if (InGameUI* ui = InGameUI::I()) ui->ShowCooldown(active, setting->speedUpTimeCooldown);

  // A trail still playing from the boost this one extends goes back to the pool first:
  // a stopped trail left on the train would pile up, one per boost.
  StopSpeedUpFx();
  Speed = baseSpeed * setting->speedUpXNumber;
  if (::HeadCube* head = HeadCube.Get()) head->SetAnimSpeed(GameManager::CurrentSpeedScale() * setting->speedUpXNumber);

  const CubeResource* resource = CubeResource::I();
  const engine::Template<engine::ParticleEffect>* trail = &normalspeedUpFxTemplate;
  if (isItem && resource && resource->speedUpByItemFxTemplate.Valid()) trail = &resource->speedUpByItemFxTemplate;
  if (trail->Valid()) {
    engine::Transform& t = GetTransform();
    engine::ParticleEffect& fx = engine::ObjectPool::Of(GetEngine()).Spawn(*trail, t.Position(), t.Rotation(), &Object());
    if (const ::HeadCube* head = HeadCube.Get()) fx.GetTransform().SetLocalScale(head->GetTransform().LocalScale());
    fx.Play();
    speedUpFx = &fx;
  }

  // The handle, not the flag alone, says whether the end routine lives: a routine stopped
  // with the train's (a death, a switch-off) must not leave a boost that never ends.
  if (!speedUpRoutine.IsRunning()) {
    isSpeedUpRoutineRunning = true;
    speedUpRoutine = StartRoutine(SpeedUpEnd());
  }
}

// Polls rather than waiting for the end time: a boost fired meanwhile moves it.
engine::Routine Train::SpeedUpEnd() {
  while (GetEngine().GetClock().GameTime() < speedUpXSpeedEndTime) co_await engine::WaitSeconds{CHECK_ITEM_DELAY};
  isSpeedUpRoutineRunning = false;
  MatchTrace::Note("speed_up_end", {{"train", Object().Name()}});
  // A paused opponent stays paused: the boost only ends, it does not start the train.
  if (!Held) Speed = baseSpeed;
  if (::HeadCube* head = HeadCube.Get()) head->SetAnimSpeed(GameManager::CurrentSpeedScale());
  StopSpeedUpFx();
}

void Train::StopSpeedUpFx() {
  engine::ParticleEffect* fx = speedUpFx.Get();
  speedUpFx.Reset();
  if (!fx) return;
  fx->Stop();
  engine::ObjectPool::Of(GetEngine()).Despawn(fx->Object());
}
