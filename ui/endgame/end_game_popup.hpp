#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"
#include "ui/framework/scale_popup.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class EndGameReviveGroup;
class EndGameRewardGroup;

/// The end-of-match popup, opened by the match controller when a match ends. It announces
/// how the match ended ("Time out", "Killed", "Finished"), then, 1.5 s later, shows one
/// panel: the revive panel while the match still allows a revive (never after a win), else
/// the reward panel (its Event form in Event matches). Panels are made from their templates
/// as children of the root and destroyed when replaced or when the popup closes.
/// Everything here runs on the real clock: the match is frozen behind it. Main thread only.
class EndGamePopup : public ScalePopup {
 public:
  /// The headline waits, then fades in and shrinks to size, in seconds.
  static constexpr float HEADLINE_DELAY = 0.5f;
  static constexpr float HEADLINE_ANIM_TIME = 0.8f;
  static constexpr float HEADLINE_START_SCALE = 2.0f;
  /// Real seconds from the opening to the first panel.
  static constexpr double NEXT_GROUP_DELAY = 1.5;
  /// Seconds of a panel's growth from `PANEL_START_SCALE`.
  static constexpr float PANEL_ANIM_TIME = 0.3f;
  static constexpr float PANEL_START_SCALE = 0.2f;

  /// The headline label.
  engine::Ref<engine::Text> text;
  /// The panels' templates: revive, reward (Hunting and Survival), reward of Event.
  engine::Template<EndGameReviveGroup> reviveGroup;
  engine::Template<EndGameRewardGroup> rewardGroup;
  engine::Template<EndGameRewardGroup> rewardGroupEvent;
  /// The live reward panel, or none.
  engine::Ref<EndGameRewardGroup> reward;
  /// The live panel, whichever it is, or none.
  engine::Ref<engine::SceneObject> popupTrans;

  /// Opens the popup: the headline from the match's state, the first panel after 1.5 s.
  void Show() override;
  /// Replaces the live panel by a new revive panel (`isRevive`) or reward panel.
  void ShowPopup(bool isRevive);
  /// The first panel: the reward after a win; otherwise the revive panel when the match
  /// controller allows one, else the reward.
  void NextUIGroup();

  /// The live revive panel, or nullptr.
  EndGameReviveGroup* ReviveGroup() const;

 protected:
  void OnCloseAnimComplete() override;

 private:
  engine::Routine NextUIGroupLater();
  void DestroyPanel();

  engine::RoutineHandle nextGroupRoutine;
};
