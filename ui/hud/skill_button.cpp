/*
 * Runs a skill press from payment to the end of the effect. A press either spends a stored charge
 * or goes through the reward gate, and both ways lead to one routine that locks the button, fires
 * the skill and redraws the ring each frame until the skill's end time. The handle of that routine
 * is also the lock: while it runs, further presses are ignored.
 */
#include "ui/hud/skill_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "ui/framework/ui_manager.hpp"

#include <charconv>
#include <exception>
#include <string>

namespace {

Train* PlayerTrain() {
  const TrainManager* roster = TrainManager::I();
  return roster ? roster->MyTrain.Get() : nullptr;
}

}  // namespace

void SkillButton::Created() {
  // They read the type when called, so a template may set it after the button is made.
  activeAction = [this] {
    Train* mine = PlayerTrain();
    return mine ? mine->ActiveSkill(skillType) : 0.0f;
  };
  getCurrentEndTime = [this] {
    const Train* mine = PlayerTrain();
    return mine ? mine->SkillEndTime(skillType) : 0.0;
  };
  if (engine::SceneObject* ring = cooldownGO.Get()) ring->SetOn(false);
}

void SkillButton::SetPressable(bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

void SkillButton::UseSkill() {
  if (!PlayerTrain() || Running()) return;
  UserData& user = UserData::Cache();
  if (user.GetSkillNumber(skillType) <= 0) {
    if (UIManager* ui = UIManager::I()) {
      // The reward callback may come after the button is destroyed, so it holds a reference that
      // it checks and not a bare pointer.
      const engine::Ref<SkillButton> self(this);
      ui->CheckAndShowReward(
          [self] {
            if (SkillButton* b = self.Get()) b->Start(true);
          },
          "UseSkill" + std::string(SkillTypeName(skillType)));
    }
  } else {
    // The charge is taken and saved before the skill starts; the reward path leaves the stock
    // untouched.
    user.AddSkillNumber(skillType, -1);
    user.Save();
    Start(false);
  }
  UpdateNumber();
}

void SkillButton::Start(bool byAds) {
  // Stopping the earlier routine first ensures that only one drives the ring and the lock.
  cAnC.Stop();
  cAnC = StartRoutine(ActiveAndCooldown(byAds));
}

engine::Routine SkillButton::ActiveAndCooldown(bool byAds) {
  SetPressable(false);
  // The seconds left at the start are the full length of the ring: with 10 at the start and 4
  // left, the fill is 0.4.
  const float d = activeAction();
  if (engine::SceneObject* ring = cooldownGO.Get()) ring->SetOn(true);
  // An exception from the analytics call must not end the routine here, or the button would stay
  // locked with its ring showing.
  try {
    const TrainManager* roster = TrainManager::I();
    char number[12];
    const int level = roster ? roster->GetMyTrainHeadLevel() : 0;
    const auto end = std::to_chars(number, number + sizeof number, level).ptr;
    AnalyticsManager::LogKnownEvent("use_skill", {{"type", SkillTypeName(skillType)},
                                                  {"number", std::string_view(number, end - number)},
                                                  {"byAds", byAds ? "True" : "False"}});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("use_skill: ") + e.what());
  }
  for (;;) {
    // The player's train can vanish during the skill; leaving the loop still hides the ring and
    // unlocks the button.
    if (!PlayerTrain()) break;
    // The end time is read anew each frame, so a change to it during the skill is followed.
    const double r = getCurrentEndTime() - GetEngine().GetClock().GameTime();
    if (r <= 0.0) break;
    if (engine::Image* ring = cooldown.Get()) ring->SetFillAmount(d > 0.0f ? static_cast<float>(r / d) : 0.0f);
    co_await engine::NextFrame{};
  }
  if (engine::SceneObject* ring = cooldownGO.Get()) ring->SetOn(false);
  SetPressable(true);
}

void SkillButton::UpdateNumber() {
  const int stock = UserData::Cache().GetSkillNumber(skillType);
  if (engine::SceneObject* icon = videoIcon.Get()) icon->SetOn(stock <= 0);
  if (engine::SceneObject* count = numberGO.Get()) count->SetOn(stock > 0);
  // The label is written only for a new positive count; at zero its object is hidden, so the old
  // text does not matter.
  if (stock > 0 && stock != shownNumber)
    if (engine::Text* label = numberText.Get()) {
      char digits[12];
      const auto end = std::to_chars(digits, digits + sizeof digits, stock).ptr;
      label->SetText(std::string(digits, end));
      shownNumber = stock;
    }
}

void SkillButton::ResetB() {
  // A stopped routine does not reach its own closing steps, so the ring and the lock are reset
  // here.
  cAnC.Stop();
  if (engine::Image* ring = cooldown.Get()) ring->SetFillAmount(1.0f);
  if (engine::SceneObject* ring = cooldownGO.Get()) ring->SetOn(false);
  SetPressable(true);
}
