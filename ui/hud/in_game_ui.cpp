/*
 * Runs the match overlay from `Show` to `Hide`. `Show` sets the labels for the game mode, splits
 * the indicators, makes markers and bubbles ahead and starts the indicator routine; `Hide` stops
 * the indicator and hint routines and clears the boss markers. In between, `ShowCooldown` and
 * `ShowBigCubeBossWarning` store a start time, and `AfterFrame` computes the ring's fill and the
 * edge's opacity from the game clock. The kill banner runs on a tween instead, and the delayed
 * hint on a routine.
 */
#include "ui/hud/in_game_ui.hpp"

#include "config/coin_reward_base_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "match/big_cube_boss.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/hud/big_cube_boss_warning.hpp"
#include "ui/hud/emoji_ui.hpp"
#include "ui/hud/in_game_rank_row.hpp"
#include "ui/hud/train_indicator.hpp"
#include "ui/hud/how_to_move_tutorial.hpp"
#include "ui/hud/skill_button.hpp"
#include "ui/hud/speed_up_tutorial.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <array>
#include <cstdio>
#include <exception>

namespace {

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
  if (engine::Image* i = image.Get()) i->SetFillAmount(amount);
}

void SetOn(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.Get()) o->SetOn(on);
}

// Switches the object the component sits on. For a `Ref<SceneObject>` the plain overload above is
// chosen, as a non-template wins an equal match.
template <class T>
void SetOn(const engine::Ref<T>& component, bool on) {
  if (T* c = component.Get()) c->Object().SetOn(on);
}

}  // namespace

void InGameUI::Created() {
  Singleton<InGameUI>::Created();
  leaderboardTrains.reserve(64);
  emojiPool.reserve(64);
  smallerTrains.reserve(64);
  biggerTrains.reserve(64);
}

void InGameUI::Show() {
  const GameManager* gm = GameManager::I();
  const GameMode mode = gm ? gm->Mode : GameMode::Hunting;
  if (engine::Image* target = eventItemFakeCollectImage.Get()) {
    // The layout is brought up to date first, since the position read next is where collected
    // items will fly.
    target->GetRectTransform().SyncLayout();
    fakeCollectTargetPos = target->GetTransform().Position();
  }
  try {
    // If the sheet cannot be read, `rewardCoinItem` keeps its last value, 0 before any successful
    // read, and the match still starts.
    if (const auto sheet = CoinRewardBaseSheet::Get(0, DefaultReturnKind::Exception)) rewardCoinItem = sheet->coinItem;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("InGameUI: no coin box reward: ") + e.what());
  }
  SetOn(remainText, mode == GameMode::Hunting);
  SetOn(remainNumberText, mode == GameMode::Hunting);
  SetOn(timeText, mode == GameMode::Hunting || mode == GameMode::Event);
  SetOn(eventItemGO, mode == GameMode::Event);
  if (engine::Text* events = eventItemNumberText.Get()) events->SetText("0");
  SetOn(main, true);
  shown = true;

  RebuildBoard();
  if (UserData::Cache().startGameCount == 1 && howToMoveTemplate.Valid())
    if (engine::SceneObject* root = main.Get()) GetEngine().GetScene().Create(howToMoveTemplate, root);

  const int indicators = static_cast<int>(trainIndicators.size());
  // An odd count gives the extra indicator to the bigger trains: 5 indicators make 3 bigger and 2
  // smaller. Both are set before the routine starts, because `UpdateIndicators` reads them.
  biggerTrainMax = (indicators + 1) / 2;
  smallerTrainMax = indicators - biggerTrainMax;
  PrewarmMarkers();
  indicatorRoutine.Stop();
  indicatorRoutine = StartRoutine(IndicatorRoutine());
  UpdateSkillButtonNumber();
}

// Boss markers are searched for among the direct children of `main`, where
// `ShowBigCubeBossWarning` puts them, from last to first so that the index stays valid if a marker
// leaves the list.
void InGameUI::Hide() {
  SetOn(main, false);
  shown = false;
  SetOn(bossVignette, false);
  indicatorRoutine.Stop();
  speedUpHintRoutine.Stop();
  for (const auto& ref : skillButtons)
    if (SkillButton* b = ref.Get()) b->ResetB();
  // Boss markers leave with the display.
  if (engine::SceneObject* root = main.Get())
    for (std::size_t i = root->ChildCount(); i-- > 0;)
      if (BigCubeBossWarning* marker = root->Child(i)->Find<BigCubeBossWarning>())
        if (!engine::ObjectPool::Of(GetEngine()).Despawn(*marker)) GetEngine().GetScene().Destroy(marker->Object());
}

void InGameUI::SetTimeText(int seconds) {
  timeSeconds = seconds;
  engine::Text* label = timeText.Get();
  if (!label) return;
  char buffer[24];
  const int shown = seconds <= 0 ? 0 : seconds;
  // 75 gives "01:15" and 6000 gives "100:00"; the largest 32-bit `int` needs 11 characters, well
  // within the buffer.
  const int length = std::snprintf(buffer, sizeof buffer, "%02d:%02d", shown / 60, shown % 60);
  const std::string_view text(buffer, static_cast<std::size_t>(std::max(length, 0)));
  if (label->GetText() != text) label->SetText(std::string(text));
}

void InGameUI::UpdateSkillButtonNumber() {
  for (const auto& ref : skillButtons)
    if (SkillButton* b = ref.Get()) b->UpdateNumber();
}

void InGameUI::ShowCooldown(float activeTime, float cooldownTime) {
  cooldownShown = true;
  cooldownActiveTime = activeTime;
  cooldownWaitTime = cooldownTime;
  cooldownStart = GetEngine().GetClock().GameTime();
  if (engine::Image* ring = cooldown.Get()) {
    ring->Object().SetOn(true);
    ring->SetFillAmount(1.0f);
  }
}

void InGameUI::HideCooldown() {
  cooldownShown = false;
  SetOn(cooldown, false);
}

// The ring and the boss pulse are timed here rather than by value tweens, whose
// functions take the heap at every start.
void InGameUI::AfterFrame() {
  const double now = GetEngine().GetClock().GameTime();
  if (cooldownShown) {
    const double t = now - cooldownStart;
    // With 2 s active and 4 s cooldown, the fill is 0.5 at 1 s and 0.25 at 3 s, and the ring goes
    // at 6 s. A time of 0 skips its branch, so nothing is divided by 0.
    if (t < cooldownActiveTime) {
      SetFill(cooldown, 1.0f - static_cast<float>(t / cooldownActiveTime));
    } else if (t - cooldownActiveTime < cooldownWaitTime) {
      SetFill(cooldown, static_cast<float>((t - cooldownActiveTime) / cooldownWaitTime));
    } else {
      HideCooldown();
    }
  }
  if (engine::Image* edge = bossVignette.Get(); edge && edge->Object().IsOn()) {
    const double t = now - bossPulseStart;
    // `BOSS_PULSE_TIME` is half a pulse: one pulse takes 0.7 s and the three end after 2.1 s.
    if (t >= 2.0 * BOSS_PULSE_TIME * BOSS_PULSES) {
      edge->Object().SetOn(false);
    } else {
      const double phase = t / (2.0 * BOSS_PULSE_TIME);
      // The fractional part of `phase` runs from 0 to 1 per pulse, so the opacity rises from 0 to
      // 0.85 at mid pulse and falls back to 0.
      edge->SetOpacity(BOSS_PULSE_OPACITY * static_cast<float>(std::sin(std::numbers::pi * (phase - std::floor(phase)))));
    }
  }
}

void InGameUI::ShowKillNoti(int index) {
  ++killNotiCount;
  const int banners = static_cast<int>(std::max(killTextSprites.size(), killTexts.size()));
  // With 3 banners, index 5 shows the last, 2. With none the index stays as given, and the size
  // checks below skip the picture and the words.
  if (banners > 0) index = std::clamp(index, 0, banners - 1);
  lastKillNoti = index;
  engine::SceneObject* banner = killTextGO.Get();
  if (!banner) return;
  const auto i = static_cast<std::size_t>(index);
  if (engine::Image* picture = killTextImage.Get(); picture && i < killTextSprites.size()) {
    picture->SetPicture(killTextSprites[i]);
    picture->ApplyNativeSize();
  }
  if (engine::Text* label = killTextLabel.Get(); label && i < killTexts.size() && label->GetText() != killTexts[i])
    label->SetText(killTexts[i]);
  for (std::size_t k = 0; k < killTextParticles.size(); ++k)
    if (engine::ParticleEffect* fx = killTextParticles[k].Get()) fx->Object().SetOn(k == i);
  banner->SetOn(true);
  // The running sequence goes first, or its closing shrink and switch-off would hit the new
  // banner. The new one lasts 2.6 s: 0.3 in, 2 held, 0.3 out.
  showKillNotiTween.Kill(false);
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());
  showKillNotiTween = tweens.NewSequence()
                          .Then(tweens.ScaleTo(*banner, 1.0f, KILL_POP_TIME).From(0.0f))
                          .Wait(KILL_HOLD_TIME)
                          .Then(tweens.ScaleTo(*banner, 0.0f, KILL_POP_TIME))
                          .ThenCall([this] { SetOn(killTextGO, false); })
                          .BindTo(*banner);
}

void InGameUI::ShowHowToSpeedUp(float delay) {
  speedUpHintShown = true;
  speedUpHintRoutine.Stop();
  if (delay > 0.0f) {
    speedUpHintRoutine = StartRoutine(SpeedUpHintAfter(delay));
  } else if (SpeedUpTutorial* hint = howToSpeedUp.Get()) {
    hint->Show();
  }
}

engine::Routine InGameUI::SpeedUpHintAfter(float delay) {
  co_await engine::WaitRealSeconds{delay};
  // Looked up after the wait, since the hint may be gone by then; `Hide` stops a wait still
  // running.
  if (SpeedUpTutorial* hint = howToSpeedUp.Get()) hint->Show();
}

void InGameUI::PrewarmMarkers() {
  // Markers are made ahead and put once under the overlay, so a boss wave later only
  // moves resting markers (the overlay's child list already has room for them).
  engine::SceneObject* root = main.Get();
  if (bossWarningTemplate.Valid() && root && !markersPrewarmed) {
    engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
    pool.Prewarm(bossWarningTemplate, PREWARM_BOSS_WARNINGS);
    std::array<BigCubeBossWarning*, PREWARM_BOSS_WARNINGS> made{};
    // All four are taken before any goes back; returning each at once could hand out the same
    // marker again.
    for (auto& marker : made) marker = &pool.Spawn(bossWarningTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), root);
    for (BigCubeBossWarning* marker : made) pool.Despawn(*marker);
    markersPrewarmed = true;
  }
  while (emojiPool.size() < PREWARM_BUBBLES) {
    EmojiUI* bubble = NewBubble();
    emojiPool.emplace_back(bubble, engine::Ref<Train>{});
  }
}

void InGameUI::ShowBigCubeBossWarning(BigCubeBoss& boss) {
  ++bossWarnings;
  if (engine::Image* edge = bossVignette.Get(); edge && main && main->IsOnInTree()) {
    // Starts clear so the edge does not flash at an old opacity; a boss arriving mid-pulse
    // restarts the count.
    edge->SetOpacity(0.0f);
    edge->Object().SetOn(true);
    bossPulseStart = GetEngine().GetClock().GameTime();
  }
  engine::SceneObject* root = main.Get();
  if (!root || !bossWarningTemplate.Valid()) return;
  BigCubeBossWarning& marker =
      engine::ObjectPool::Of(GetEngine()).Spawn(bossWarningTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), root);
  marker.SetTarget(boss.Object());
}

void InGameUI::OnSurrenderClick() {
  if (openSurrenderPopup) {
    openSurrenderPopup();
    return;
  }
  engine::Log::Info("InGameUI: surrender pressed; no surrender popup is wired");
}
