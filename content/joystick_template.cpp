/*
 * Draws the joystick's ring and knob in code and builds the template that puts them together. Both
 * pictures are white, with their shape in the alpha channel, and are painted once per template and
 * shared by the sticks made from it. The knob's object is a child of the ring's, so moving the
 * ring carries the knob along.
 */
#include "content/joystick_template.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int PICTURE_SIZE = 64;

// A soft-edged disc, or a ring of `thickness` (fraction of the radius) when below 1.
std::shared_ptr<engine::Texture> Disc(const char* name, float thickness) {
  auto picture = engine::Texture::Create(name, PICTURE_SIZE, PICTURE_SIZE);
  const float r = PICTURE_SIZE * 0.5f;
  for (int y = 0; y < PICTURE_SIZE; ++y)
    for (int x = 0; x < PICTURE_SIZE; ++x) {
      // Measured from the pixel's middle, hence the 0.5, as a fraction of the radius: 0 at the
      // centre, 1 at the rim.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      const float outer = std::clamp((1.0f - d) * r, 0.0f, 1.0f);
      // Multiplying by r turns fractions into pixels, so an edge fades over one pixel. For
      // thickness 0.12 a pixel at d = 0.9 gets (0.9 - 0.88) * 32 = 0.64. A full disc skips this,
      // or its innermost pixels would be dimmed.
      const float inner = thickness >= 1.0f ? 1.0f : std::clamp((d - (1.0f - thickness)) * r, 0.0f, 1.0f);
      picture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, outer * inner});
    }
  return picture;
}

engine::UiRect& Picture(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Texture> picture,
                        float size, float opacity) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  engine::UiRect& rect = engine::UiRect::On(object);
  rect.SetSize(glm::vec2(size));
  engine::Image& image = object.Add<engine::Image>(std::move(picture));
  image.SetOpacity(opacity);
  image.SetTakesPresses(false);
  return rect;
}

}  // namespace

engine::Template<FloatingJoystick> JoystickTemplate::Floating() {
  auto ring = Disc("JoystickRing", 0.12f);
  auto knob = Disc("JoystickKnob", 1.0f);
  return engine::Template<FloatingJoystick>("FloatingJoystick", [ring, knob](engine::SceneObject& root)
                                                                    -> FloatingJoystick& {
    engine::UiRect& area = engine::UiRect::On(root);
    area.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    area.SetSizeOffset(glm::vec2(0.0f));
    engine::UiRect& background = Picture(root, "Background", ring, RING_SIZE, 0.8f);
    background.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    engine::UiRect& handle = Picture(background.Object(), "Handle", knob, KNOB_SIZE, 0.8f);
    FloatingJoystick& stick = root.Add<FloatingJoystick>();
    // The stick moves these two rects, so both must be set before it is used.
    stick.background = &background;
    stick.handle = &handle;
    return stick;
  });
}
