#pragma once

#include "engine/input/input_event.hpp"

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class InputQueue;

/// Hands SDL's input to the engine's input queue. SDL counts window points from the
/// top-left corner, y down; the engine wants screen pixels from the bottom-left, y up,
/// so every position is scaled to the drawable's pixels (high-DPI windows have more
/// pixels than points) and flipped. The left mouse button is the primary finger (the
/// mouse SDL makes up from touches is ignored, so a touch counts once); real touches
/// arrive as fingers of their own; keys as keys (Escape is the back key); typed text as text.
class SdlInputBackend {
 public:
  /// Queues what `event` means for the next frame. `windowSize` is the window in
  /// points, `pixelSize` its drawable in pixels. Returns true when it was input.
  static bool Translate(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 pixelSize, InputQueue& queue);
  /// A window point (top-left origin, points) as a screen pixel (bottom-left origin).
  static glm::vec2 ToScreen(glm::vec2 windowPoint, glm::vec2 windowSize, glm::vec2 pixelSize);
  /// The engine's key for an SDL key code; `Key::Unknown` for keys the game does not read.
  static Key KeyOf(int sdlKeycode);
};

}  // namespace engine
