/*
 * Shows one opponent row in two states, searching and found, with a real-time delay between them.
 * ShowFinding puts the row in the searching state at once and starts a routine that waits out the
 * delay; SetFinding makes both switches and skips each widget whose reference is empty.
 */
#include "ui/home/loading_player_info.hpp"

#include "config/flag_resource.hpp"
#include "config/info_player_sheet.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

void LoadingPlayerInfo::ShowFinding(std::shared_ptr<const InfoPlayerSheet> info, float delay) {
  if (!info) return;
  SetFinding(*info, false);
  StartRoutine(FinishAfter(std::move(info), delay));
}

// The sheet is taken by value, so the coroutine frame keeps it alive through the wait even if the
// caller drops its own pointer.
engine::Routine LoadingPlayerInfo::FinishAfter(std::shared_ptr<const InfoPlayerSheet> info, float delay) {
  co_await engine::WaitRealSeconds{delay};
  SetFinding(*info, true);
}

void LoadingPlayerInfo::SetFinding(const InfoPlayerSheet& info, bool finish) {
  found = finish;
  // Both states kill the old spin first: the loop is endless, so a second search would otherwise
  // leave two tweens turning the same icon.
  spin.Kill();
  engine::SceneObject* icon = loadingIcon.Get();
  if (!finish) {
    if (icon) {
      icon->SetOn(true);
      icon->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      spin = engine::TweenSystem::Of(GetEngine())
                 .RotateTo(*icon, {0.0f, 0.0f, 360.0f}, SPIN_TIME, engine::Space::Local, engine::Turn::Full)
                 .From(glm::vec3(0.0f))
                 .Eased(engine::Ease::OutCubic)
                 .Looped(engine::LOOP_FOREVER)
                 .RunOn(engine::TweenClock::Real);
    }
    if (engine::Image* f = flag.Get()) f->Object().SetOn(false);
    if (engine::Image* bg = background.Get()) bg->SetColor(engine::WHITE);
    if (engine::Text* name = playerName.Get()) {
      name->SetColor(inactiveText);
      name->SetText("Waiting...");
    }
    return;
  }
  if (icon) icon->SetOn(false);
  if (engine::Image* f = flag.Get()) {
    f->Object().SetOn(true);
    if (flagResource) f->SetPicture(flagResource->GetFlag(info.country));
  }
  if (engine::Image* bg = background.Get()) bg->SetColor(activeBg);
  if (engine::Text* name = playerName.Get()) {
    name->SetColor(engine::WHITE);
    name->SetText(info.name);
  }
}
