#include "engine/window/window_events.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/render/screen.hpp"

#include <SDL.h>

namespace engine {

void WindowEvents::FollowSize(Engine& engine, glm::ivec2 pixels) {
  Screen& screen = Screen::Of(engine);
  if (pixels.x < 1 || pixels.y < 1 || (pixels.x == screen.Width() && pixels.y == screen.Height())) return;
  screen.SetSize(pixels.x, pixels.y);  // the safe area becomes the whole window: a desktop has no notch
}

void WindowEvents::Route(const SDL_Event& e, Engine& engine, const Window& window, bool realPointer) {
  if (e.type == SDL_QUIT) {
    // Closing the window ends the game as a phone's app switch would before it is
    // killed: the game hears it go to the background (and saves), then the loop stops.
    engine.EnterBackground();
    engine.RequestQuit();
    AudioSystem::Of(engine).SetPaused(true);
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED: FollowSize(engine, window.pixels); break;
      case SDL_WINDOWEVENT_MINIMIZED: engine.EnterBackground(); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: engine.EnterForeground(); break;
      default: break;  // focus comes and goes without the game leaving the screen
    }
    AudioSystem::Of(engine).SetPaused(engine.InBackground());
    return;
  }
  const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
  if (pointer && !realPointer) return;
  SdlInputBackend::Translate(e, glm::vec2(window.points), glm::vec2(window.pixels), InputSystem::Of(engine).Queue());
}

}  // namespace engine
