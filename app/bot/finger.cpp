/*
 * Presses interface buttons while advancing the engine itself, so a call here returns after the
 * frames it needed. PressWhenStill waits through RunUntil and hands the button's centre to Tap,
 * which queues the mouse events. TopAt and WhyNot press nothing; they explain why a button cannot
 * be hit.
 */
#include "app/bot/finger.hpp"

#include "app/bot/hit_test.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/visual.hpp"

namespace app {

bool Finger::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    game.RunFrame();
  }
  // Asked once more, so that the effect of the last frame counts; with maxFrames 0 no frame runs.
  return condition();
}

bool Finger::PressWhenStill(const std::function<engine::Button*()>& find, int maxFrames,
                            const std::function<bool(engine::Button&)>& whileCovered) {
  engine::Button* target = nullptr;
  engine::Rect last{};
  int still = 0;
  bool givenUp = false;
  const bool ready = RunUntil(
      [&] {
        target = find();
        if (!target || !CanPress(game, *target)) {
          // Giving up also ends the wait with true, so givenUp is what tells it from success
          // afterwards.
          givenUp = target && whileCovered && whileCovered(*target);
          still = 0;
          return givenUp;
        }
        const engine::Rect now = target->Object().Find<engine::UiRect>()->ScreenRect();
        // A button first seen at a new place counts 0, then 1, then 2, so it passes at the third
        // check in a row.
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 2;
      },
      maxFrames);
  if (!ready || givenUp) return false;
  Tap(target->Object().Find<engine::UiRect>()->ScreenRect().Center());
  return true;
}

void Finger::Tap(glm::vec2 at) {
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const std::uint64_t frame = game.GetClock().FrameCount();
  // Press and release go to different frames: at frame count 100 they are queued for 101 and 102.
  queue.Push(engine::InputEvent::MouseDown(at), frame + 1);
  queue.Push(engine::InputEvent::MouseUp(at), frame + 2);
  for (int i = 0; i < 3; ++i) game.RunFrame();
}

engine::Visual* Finger::TopAt(engine::Button& button) const {
  const engine::UiRect* rect = button.Object().Find<engine::UiRect>();
  if (!rect) return nullptr;
  engine::UiSystem& ui = engine::UiSystem::Of(game);
  ui.UpdateLayout();
  return ui.TargetAt(rect->ScreenRect().Center());
}

std::string Finger::WhyNot(engine::Button& button) const {
  if (!button.TakesPart()) return "it is not on screen";
  if (!button.IsInteractable()) return "it is switched off";
  const engine::Visual* top = TopAt(button);
  if (!top) return "nothing takes a press there";
  std::string path;
  // Walks up to the root and puts each parent's name in front, so the path reads from the root
  // down.
  for (const engine::SceneObject* o = &top->Object(); o; o = o->Parent()) path = "/" + o->Name() + path;
  return "covered by " + path;
}

}  // namespace app
