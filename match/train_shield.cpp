// Train: the timed skills — the shield that makes the train immortal and fades out over its
// last seconds, the magnet and the hammer accessories — and the bonus time of upgrades.
#include "config/item_setting_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "profile/user_data.hpp"

#include <algorithm>

namespace {
constexpr std::string_view OPACITY = "_Opacity";
// The shield's fading material sits in the renderer's second slot.
constexpr std::size_t SHIELD_FADE_SLOT = 1;
// Without item settings (an error, logged) a new or revived train is still protected a while.
constexpr float NO_SETTING_IMMORTAL_TIME = 3.0f;
}  // namespace

// At exactly the end time the skill still counts as running, which matches the test in
// UseSkillFromStock.
bool Train::CanActiveMagnet() const { return MagnetEndTime < GetEngine().GetClock().GameTime(); }
bool Train::CanActiveHammer() const { return HammerEndTime < GetEngine().GetClock().GameTime(); }

// The player's bonus grows with the bought upgrades; an opponent draws 2, 4 or 6 seconds anew on
// each call.
float Train::GetBonusTime(SkillType skillType) const {
  if (IsMyTrain()) return static_cast<float>(UserData::Cache().GetSkillUpgrade(skillType)) * TIME_PER_UPGRADE;
  return static_cast<float>(GetEngine().GameRandom().Between(1, 3)) * 2.0f;
}

// A second activation only moves the end time, and never earlier: an opponent's bonus is
// drawn again each time, and a shorter draw must not cut short a shield already running.
float Train::ActiveImmortal() {
  const auto setting = ItemSettings("ActiveImmortal");
  const double now = GetEngine().GetClock().GameTime();
  const float duration = (setting ? setting->immortalTime : NO_SETTING_IMMORTAL_TIME) + GetBonusTime(SkillType::Shield);
  IsImmortal = true;
  // With the end at 20, a call at 12 that is worth 5 seconds gives only 17, so the end stays at 20
  // and the method returns the 8 seconds left, not the 5.
  ImmortalEndTime = std::max(ImmortalEndTime, now + duration);
  // A shield already on the train is kept, so repeated activations do not stack several of them.
  if (!shield && shieldTemplate.Valid()) {
    engine::Transform& t = GetTransform();
    engine::MeshRenderer& renderer =
        engine::ObjectPool::Of(GetEngine()).Spawn(shieldTemplate, t.Position(), t.Rotation(), &Object());
    renderer.GetTransform().SetLocalScale(Cube::GetScale(Level()));
    shield = &renderer.Object();
  }
  // A running ShieldFade reads ImmortalEndTime every frame, so an extension needs no restart.
  if (!shieldRoutine.IsRunning()) shieldRoutine = StartRoutine(ShieldFade());
  const float left = static_cast<float>(ImmortalEndTime - now);
  MatchTrace::Note("skill", {{"train", Object().Name()}, {"skill", SkillTypeName(SkillType::Shield)}, {"seconds", left}});
  return left;
}

// Fully opaque until the last `immortalTime` seconds, then fading to nothing at the end.
engine::Routine Train::ShieldFade() {
  while (true) {
    const double left = ImmortalEndTime - GetEngine().GetClock().GameTime();
    // Also ends when the train leaves the scene tree, even if time is left.
    if (left <= 0.0 || !Object().IsOnInTree()) break;
    if (engine::SceneObject* s = shield.Get())
      if (auto* renderer = s->Find<engine::MeshRenderer>(); renderer && renderer->MaterialCount() > SHIELD_FADE_SLOT) {
        // Passing null keeps ItemSettings from logging its error on every frame.
        const auto setting = ItemSettings(nullptr);
        const double fadeTime = setting ? setting->immortalTime : NO_SETTING_IMMORTAL_TIME;
        // With a fade time of 5, 2 seconds left give an opacity of 0.4, and anything from 5 up is
        // clamped to 1. A fade time of 0 skips the division and stays opaque.
        const double opacity = fadeTime > 0.0 ? std::clamp(left / fadeTime, 0.0, 1.0) : 1.0;
        renderer->PrivateMaterial(SHIELD_FADE_SLOT).SetFloatValue(OPACITY, static_cast<float>(opacity));
      }
    co_await engine::NextFrame{};
  }
  // Immortality is lifted here and not by the clock, so it lasts until the first frame in which
  // this routine sees the end time reached.
  IsImmortal = false;
  MatchTrace::Note("skill_end", {{"train", Object().Name()}, {"skill", SkillTypeName(SkillType::Shield)}});
  if (engine::SceneObject* s = shield.Get()) engine::ObjectPool::Of(GetEngine()).Despawn(*s);
  shield.Reset();
}

// Follows the shield's pattern: move the end time, spawn the accessory if there is none, and make
// sure one routine will remove it. Without item settings only the bonus time counts; there is no
// fallback duration.
float Train::ActiveMagnet() {
  const auto setting = ItemSettings("ActiveMagnet");
  const double now = GetEngine().GetClock().GameTime();
  const float duration = (setting ? setting->magnetTime : 0.0f) + GetBonusTime(SkillType::Magnet);
  MagnetEndTime = std::max(MagnetEndTime, now + duration);
  if (!magnetTransform && magnetTemplate.Valid()) {
    engine::Transform& t = GetTransform();
    TrainMagnet& magnet = engine::ObjectPool::Of(GetEngine()).Spawn(magnetTemplate, t.Position(), t.Rotation(), &Object());
    magnet.Init(*this);
    magnetTransform = &magnet.Object();
  }
  if (!magnetRoutine.IsRunning()) magnetRoutine = StartRoutine(AccessoryEnd(SkillType::Magnet));
  const float left = static_cast<float>(MagnetEndTime - now);
  MatchTrace::Note("skill", {{"train", Object().Name()}, {"skill", SkillTypeName(SkillType::Magnet)}, {"seconds", left}});
  return left;
}

float Train::ActiveHammer() {
  const auto setting = ItemSettings("ActiveHammer");
  const double now = GetEngine().GetClock().GameTime();
  const float duration = (setting ? setting->hammerTime : 0.0f) + GetBonusTime(SkillType::Hammer);
  HammerEndTime = std::max(HammerEndTime, now + duration);
  if (!hammerTransform && hammerTemplate.Valid()) {
    engine::Transform& t = GetTransform();
    TrainHammer& hammer = engine::ObjectPool::Of(GetEngine()).Spawn(hammerTemplate, t.Position(), t.Rotation(), &Object());
    // The hammer is spawned at the size that fits the current head level.
    hammer.GetTransform().SetLocalScale(Cube::GetScale(Level()));
    hammer.Init(*this);
    hammerTransform = &hammer.Object();
  }
  if (!hammerRoutine.IsRunning()) hammerRoutine = StartRoutine(AccessoryEnd(SkillType::Hammer));
  const float left = static_cast<float>(HammerEndTime - now);
  MatchTrace::Note("skill", {{"train", Object().Name()}, {"skill", SkillTypeName(SkillType::Hammer)}, {"seconds", left}});
  return left;
}

// Polls, so that an activation meanwhile (which moves the end time) keeps the accessory.
engine::Routine Train::AccessoryEnd(SkillType skillType) {
  const bool magnet = skillType == SkillType::Magnet;
  while (GetEngine().GetClock().GameTime() < (magnet ? MagnetEndTime : HammerEndTime))
    co_await engine::WaitSeconds{CHECK_ITEM_DELAY};
  MatchTrace::Note("skill_end", {{"train", Object().Name()}, {"skill", SkillTypeName(skillType)}});
  // A reference to the member, so that the Reset below empties the train's own slot and the next
  // activation spawns a new accessory.
  engine::Ref<engine::SceneObject>& accessory = magnet ? magnetTransform : hammerTransform;
  if (engine::SceneObject* a = accessory.Get()) engine::ObjectPool::Of(GetEngine()).Despawn(*a);
  accessory.Reset();
}

// Returns the seconds the skill has left, including time from an earlier activation, or 0 for a
// value outside the enum.
float Train::ActiveSkill(SkillType skillType) {
  switch (skillType) {
    case SkillType::Hammer: return ActiveHammer();
    case SkillType::Magnet: return ActiveMagnet();
    case SkillType::Shield: return ActiveImmortal();
  }
  return 0.0f;
}

double Train::SkillEndTime(SkillType skillType) const {
  switch (skillType) {
    case SkillType::Hammer: return HammerEndTime;
    case SkillType::Magnet: return MagnetEndTime;
    case SkillType::Shield: return ImmortalEndTime;
  }
  return 0.0;
}

// Refuses while the same skill is still running, so a stocked one is not spent on an extension,
// whereas a picked-up item does extend. The stock is reduced and saved before the skill starts.
bool Train::UseSkillFromStock(SkillType skillType) {
  if (dead || SkillEndTime(skillType) >= GetEngine().GetClock().GameTime()) return false;
  UserData& profile = UserData::Cache();
  if (profile.GetSkillNumber(skillType) <= 0) return false;
  profile.AddSkillNumber(skillType, -1);
  profile.Save();
  ActiveSkill(skillType);
  return true;
}

// Stopping the routines skips the clean-up at their ends, so this method does that work itself: it
// returns the accessories to the pool, empties their slots and clears the flags.
void Train::ResetPowerUps() {
  speedUpRoutine.Stop();
  shieldRoutine.Stop();
  magnetRoutine.Stop();
  hammerRoutine.Stop();
  StopSpeedUpFx();
  engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
  for (engine::Ref<engine::SceneObject>* accessory : {&shield, &magnetTransform, &hammerTransform}) {
    if (engine::SceneObject* a = accessory->Get()) pool.Despawn(*a);
    accessory->Reset();
  }
  isSpeedUpRoutineRunning = false;
  IsImmortal = false;
  // The activations keep the later of the old and new end times, so a leftover value here would
  // lengthen the train's next skill.
  speedUpXSpeedEndTime = speedUpEndTime = ImmortalEndTime = MagnetEndTime = HammerEndTime = NEVER;
  Held = false;
  // SpeedUpEnd can no longer restore the speed once stopped, so a started train gets its base
  // speed back here.
  if (Started) Speed = baseSpeed;
}
