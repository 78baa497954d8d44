#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "profile/skill_type.hpp"

#include <functional>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// One in-match skill button (Hammer, Magnet or Shield). A press spends one charge of the
/// player's stock, or with none left asks for a rewarded video (or a skip ticket), fires
/// the skill on the player's train and shows the time it has left as a draining ring;
/// the button stays locked until the skill ends.
class SkillButton final : public engine::Component {
 public:
  SkillType skillType = SkillType::Hammer;
  /// Authored parts; any may be empty.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> numberText;
  engine::Ref<engine::SceneObject> numberGO;
  engine::Ref<engine::Image> cooldown;
  engine::Ref<engine::SceneObject> cooldownGO;
  engine::Ref<engine::SceneObject> videoIcon;
  /// Fires the skill on the player's train; returns its seconds left. Bound by `skillType`.
  std::function<float()> activeAction;
  /// The game time at which the skill ends on the player's train.
  std::function<double()> getCurrentEndTime;

  /// The button's press. Without a player's train nothing happens.
  void UseSkill();
  /// The charge count, or the video icon when no charge is left.
  void UpdateNumber();
  /// Back to idle at the end of a match: the ring full and hidden, the button pressable.
  void ResetB();
  /// The active-and-cooldown routine runs (the button is locked).
  bool Running() const { return cAnC.IsRunning(); }

 protected:
  void Created() override;

 private:
  engine::Routine ActiveAndCooldown(bool byAds);
  void Start(bool byAds);
  void SetPressable(bool on);
  engine::RoutineHandle cAnC;
  int shownNumber = -1;
};
