#include "ui/endgame/end_game_popup.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "match/game_manager.hpp"
#include "ui/endgame/end_game_revive_group.hpp"
#include "ui/endgame/end_game_reward_group.hpp"
#include "ui/endgame/new_cube_popup.hpp"
#include "ui/endgame/surrender_popup.hpp"

using engine::Ease;
using engine::TweenClock;

namespace {

const char* Headline(GameState stage) {
  switch (stage) {
    case GameState::TimeOut:
      return "Time out";
    case GameState::Die:
      return "Killed";
    default:
      return "Finished";
  }
}

GameState MatchStage() {
  const GameManager* gm = GameManager::I();
  return gm ? gm->Stage : GameState::Win;
}

}  // namespace

void EndGamePopup::Show() {
  if (IsOpen()) return;
  // In front of whatever else is open (a surrender question made after it, say).
  Object().GetTransform().MoveLast();
  ScalePopup::Show();
  DestroyPanel();
  // A milestone offer still open (the match ended in the frame it came) would stay behind
  // this popup, out of reach, and outlive the match: it goes unanswered.
  if (NewCubePopup* offer = GetScene().FindByType<NewCubePopup>(); offer && offer->IsOpen()) offer->Close(false);
  // The surrender question does not pause the match, which may end under it: left open, it
  // would stay over the home screen, where a Yes would take the next match's revives away.
  for (SurrenderPopup* question : GetScene().FindAllByType<SurrenderPopup>())
    if (question->IsOpen()) question->Close(false);
  if (engine::Text* label = text.Get()) {
    engine::SceneObject& headline = label->Object();
    headline.SetOn(true);
    label->SetText(Headline(MatchStage()));
    label->SetOpacity(0.0f);
    headline.GetTransform().SetLocalScale(glm::vec3(HEADLINE_START_SCALE));
    engine::FadeTo(*label, 1.0f, HEADLINE_ANIM_TIME).From(0.0f).Delayed(HEADLINE_DELAY).RunOn(TweenClock::Real);
    Tweens()
        .ScaleTo(headline, 1.0f, HEADLINE_ANIM_TIME)
        .From(HEADLINE_START_SCALE)
        .Delayed(HEADLINE_DELAY)
        .RunOn(TweenClock::Real);
  }
  nextGroupRoutine.Stop();
  nextGroupRoutine = StartRoutine(NextUIGroupLater());
}

engine::Routine EndGamePopup::NextUIGroupLater() {
  co_await engine::WaitRealSeconds{NEXT_GROUP_DELAY};
  if (IsOpen()) NextUIGroup();
}

void EndGamePopup::NextUIGroup() {
  const GameManager* gm = GameManager::I();
  const bool won = MatchStage() == GameState::Win;
  ShowPopup(!won && gm && gm->CanRevive());
}

void EndGamePopup::ShowPopup(bool isRevive) {
  if (engine::Text* label = text.Get()) label->Object().SetOn(false);
  DestroyPanel();
  engine::SceneObject* parent = root ? root.Get() : &Object();
  engine::SceneObject* panel = nullptr;
  if (isRevive) {
    EndGameReviveGroup& revive = GetScene().Create(reviveGroup, parent);
    panel = &revive.Object();
    popupTrans = *panel;
    revive.Init(*this);
  } else {
    const GameManager* gm = GameManager::I();
    const bool event = gm && gm->Mode == GameMode::Event;
    EndGameRewardGroup& group = GetScene().Create(event && rewardGroupEvent.Valid() ? rewardGroupEvent : rewardGroup, parent);
    panel = &group.Object();
    popupTrans = *panel;
    reward = group;
    group.Init(*this);
  }
  panel->GetTransform().SetLocalScale(glm::vec3(PANEL_START_SCALE));
  engine::Tween grow = Tweens()
                           .ScaleTo(*panel, 1.0f, PANEL_ANIM_TIME)
                           .From(PANEL_START_SCALE)
                           .Eased(Ease::OutBack)
                           .RunOn(TweenClock::Real);
  if (!isRevive) {
    const engine::Ref<EndGameRewardGroup> shown = reward;
    grow.WhenDone([shown] {
      if (EndGameRewardGroup* group = shown.Get()) group->OnShowAnimComplete();
    });
  }
}

EndGameReviveGroup* EndGamePopup::ReviveGroup() const {
  engine::SceneObject* panel = popupTrans.Get();
  return panel ? panel->Find<EndGameReviveGroup>() : nullptr;
}

void EndGamePopup::OnCloseAnimComplete() {
  nextGroupRoutine.Stop();
  ScalePopup::OnCloseAnimComplete();
  DestroyPanel();
}

void EndGamePopup::DestroyPanel() {
  if (engine::SceneObject* panel = popupTrans.Get()) {
    // Off at once, so that its countdown and buttons stop before the deferred destroy.
    panel->SetOn(false);
    GetScene().Destroy(*panel);
  }
  popupTrans = {};
  reward = {};
}
