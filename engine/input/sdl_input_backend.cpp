/*
 * Turns one SDL event into at most one engine event and pushes it onto the queue. Translate
 * chooses by event type, sending mouse points through ToScreen and key codes through KeyOf, while
 * finger positions are scaled on the spot. Nothing is remembered between calls, so the caller
 * passes the window's current sizes each time.
 */
#include "engine/input/sdl_input_backend.hpp"

#include "engine/input/input_queue.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// SDL's finger ids are 64-bit; the engine's touch ids are ints that never meet the mouse's.
int TouchIdOf(SDL_FingerID finger) { return static_cast<int>(static_cast<std::uint64_t>(finger) & 0x3FFFFFFFu); }

}  // namespace

// The window size is raised to at least 1 so that an empty window never divides by zero. In an
// 800x600 window with a 1600x1200 drawable the scale is 2, and point (100, 50) becomes (200,
// 1100).
glm::vec2 SdlInputBackend::ToScreen(glm::vec2 point, glm::vec2 windowSize, glm::vec2 pixelSize) {
  const glm::vec2 scale = pixelSize / glm::max(windowSize, glm::vec2(1.0f));
  return {point.x * scale.x, pixelSize.y - point.y * scale.y};
}

Key SdlInputBackend::KeyOf(int code) {
  // The three ranges rely on Key listing its letters, digits and function keys in SDL's order
  // without gaps: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::Unknown;
  }
}

bool SdlInputBackend::Translate(const SDL_Event& e, glm::vec2 windowSize, glm::vec2 pixelSize, InputQueue& queue) {
  const auto mouseAt = [&](int x, int y) {
    return ToScreen({static_cast<float>(x), static_cast<float>(y)}, windowSize, pixelSize);
  };
  // Fingers come in as fractions of the window.
  const auto fingerAt = [&](float x, float y) { return glm::vec2(x * pixelSize.x, (1.0f - y) * pixelSize.y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      queue.Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(mouseAt(e.button.x, e.button.y))
                                               : InputEvent::MouseUp(mouseAt(e.button.x, e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Queued whether or not a button is held.
      queue.Push(InputEvent::MouseMove(mouseAt(e.motion.x, e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
      // The id keeps its low 30 bits, so it is never negative, and the same cut on down, move and
      // up keeps one finger's events together. On a 1600x1200 drawable, (0.25, 0.25) lands at
      // (400, 900).
      queue.Push(InputEvent::TouchDown(TouchIdOf(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y)));
      return true;
    case SDL_FINGERMOTION:
      queue.Push(InputEvent::TouchMove(TouchIdOf(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y)));
      return true;
    case SDL_FINGERUP:
      queue.Push(InputEvent::TouchUp(TouchIdOf(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y)));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(e.key.keysym.sym);
      // Returning false here tells the caller that the key was not input.
      if (key == Key::Unknown) return false;
      queue.Push(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      return true;
    }
    case SDL_TEXTINPUT:
      // A typed letter can arrive both as a key and as text; each is queued.
      queue.Push(InputEvent::Text(e.text.text));
      return true;
    default:
      return false;
  }
}

}  // namespace engine
