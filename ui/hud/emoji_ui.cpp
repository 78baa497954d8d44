/*
 * Runs one reusable bubble. `Init` gives it a picture, a train and an end time, and `AfterFrame`
 * moves it to a point above the train's head on screen. Time running out or a missing head
 * switches the object off, and another `Init` can then reuse it.
 */
#include "ui/hud/emoji_ui.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "match/head_cube.hpp"
#include "match/train.hpp"
#include "ui/hud/screen_marker.hpp"

void EmojiUI::Init(EmojiType emoji, Train& train, float time) {
  type = emoji;
  if (engine::Image* picture = image.Get()) {
    const auto& sprite = emojiSprites[static_cast<std::size_t>(emoji)];
    if (picture->Picture() != sprite) picture->SetPicture(sprite);
  }
  engine::SceneObject& popper = root ? *root.Get() : Object();
  popTween.Kill(false);
  popTween = engine::TweenSystem::Of(GetEngine()).ScaleTo(popper, 1.0f, POP_TIME).From(0.0f).BindTo(popper);
  cam = GameCamera();
  target = &train;
  endTime = GetEngine().GetClock().GameTime() + time;
  // Placed at once, so the bubble need not wait for the next frame to leave its previous position.
  // With `time` at 0 or no head cube this call already switches it off, so the object must be on
  // before `Init`, not after.
  AfterFrame();
}

bool EmojiUI::Showing() const {
  return Object().IsOn() && target && GetEngine().GetClock().GameTime() < endTime;
}

void EmojiUI::AfterFrame() {
  const Train* train = target.Get();
  const HeadCube* head = train ? train->HeadCube.Get() : nullptr;
  if (!head || GetEngine().GetClock().GameTime() >= endTime) {
    popTween.Kill(false);
    Object().SetOn(false);
    return;
  }
  if (!cam) cam = GameCamera();
  if (const engine::Camera* camera = cam.Get()) {
    const glm::vec3 p = camera->WorldToScreen(head->GetTransform().DrawnPosition() + glm::vec3(0.0f, HEIGHT_ABOVE_HEAD, 0.0f));
    screenPos = {p.x, p.y, 0.0f};
    GetTransform().SetPosition(screenPos);
  }
}
