#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"
#include "ui/hud/emoji_type.hpp"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace engine {
class Camera;
class Image;
class SceneObject;
class Texture;
}  // namespace engine
class Train;

/// A short-lived emoji bubble over a train (chase, fear, eating, kill, stun). It stands
/// at its train's screen point after every frame until its time is over or the train is
/// gone, then switches itself off, which hands it back to the display's pool.
class EmojiUI final : public engine::Component {
 public:
  static constexpr float POP_TIME = 0.3f;
  /// Aim point above the head cube, world units.
  static constexpr float HEIGHT_ABOVE_HEAD = 1.6f;

  /// The part that pops in (the bubble's own object when empty) and its picture.
  engine::Ref<engine::SceneObject> root;
  engine::Ref<engine::Image> image;
  /// One picture per `EmojiType`, by value.
  std::array<std::shared_ptr<engine::Texture>, EMOJI_TYPE_COUNT> emojiSprites;
  /// The train followed.
  engine::Ref<Train> target;
  engine::Ref<engine::Camera> cam;
  /// Game time at which the bubble goes away.
  double endTime = 0.0;
  glm::vec3 screenPos{0.0f};
  /// The bubble shown now.
  EmojiType type = EmojiType::Chase;

  /// Shows `emoji` over `train` for `time` seconds of game time, popping in.
  void Init(EmojiType emoji, Train& train, float time);
  /// On and not yet over.
  bool Showing() const;

 protected:
  void AfterFrame() override;

 private:
  engine::Tween popTween;
};
