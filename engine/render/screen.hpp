#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/render/rect.hpp"

#include <glm/glm.hpp>

namespace engine {

/// The display the game shows on: its size in pixels and its safe area (the part not
/// covered by a notch, rounded corners or system bars).
///
/// Screen coordinates everywhere in the engine are pixels with the origin at the
/// bottom-left corner and y up (the input's touches, the cameras' projections, the
/// interface's rectangles). Headless runs get a portrait phone of 1080 × 1920 with no
/// notch; tests and the window's backend change it with `SetSize` and `SetSafeArea`.
class Screen final : public Subsystem {
 public:
  static constexpr int DEFAULT_WIDTH = 1080;
  static constexpr int DEFAULT_HEIGHT = 1920;

  /// The screen of `engine`, added on first use.
  static Screen& Of(Engine& engine = Engine::Current());

  int Width() const { return width; }
  int Height() const { return height; }
  glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  /// Width over height.
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
  /// The safe area in pixels; the whole screen when the device has no cut-outs.
  const Rect& SafeArea() const { return safeArea; }

  /// New size in pixels (a resize or a rotation). The safe area becomes the whole
  /// screen; set it again afterwards when the device has one. A width or height
  /// below 1 is refused with an error in the log and nothing changes.
  void SetSize(int newWidth, int newHeight);
  /// New safe area in pixels, clipped to the screen. One that lies wholly outside the
  /// screen is refused with an error in the log and the safe area stays as it was.
  void SetSafeArea(const Rect& area);

 private:
  int width = DEFAULT_WIDTH;
  int height = DEFAULT_HEIGHT;
  Rect safeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
};

}  // namespace engine
