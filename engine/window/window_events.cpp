#include "engine/window/window_events.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/replay_tap.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/render/screen.hpp"

#include <SDL.h>

namespace engine {

namespace {

void Note(ReplayRecorder* recorder, WindowChange::Kind kind, int width = 0, int height = 0) {
  if (recorder) recorder->OnWindowChange(kind, width, height);
}

std::uint32_t MouseOf(const SDL_Event& e) {
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) return e.button.which;
  if (e.type == SDL_MOUSEMOTION) return e.motion.which;
  return 0;
}

}  // namespace

void WindowEvents::FollowSize(Engine& engine, glm::ivec2 pixels, ReplayRecorder* recorder) {
  Screen& screen = Screen::Of(engine);
  if (pixels.x < 1 || pixels.y < 1 || (pixels.x == screen.Width() && pixels.y == screen.Height())) return;
  screen.SetSize(pixels.x, pixels.y);  // the safe area becomes the whole window: a desktop has no notch
  Note(recorder, WindowChange::Kind::Resize, pixels.x, pixels.y);
}

void WindowEvents::Route(const SDL_Event& e, Engine& engine, const Window& window, bool realPointer,
                         ReplayRecorder* recorder) {
  if (e.type == SDL_QUIT) {
    // Closing the window ends the game as a phone's app switch would before it is
    // killed: the game hears it go to the background (and saves), then the loop stops.
    engine.EnterBackground();
    engine.RequestQuit();
    Note(recorder, WindowChange::Kind::Background);
    Note(recorder, WindowChange::Kind::Quit);
    AudioSystem::Of(engine).SetPaused(true);
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED: FollowSize(engine, window.pixels, recorder); break;
      case SDL_WINDOWEVENT_MINIMIZED:
        engine.EnterBackground();
        Note(recorder, WindowChange::Kind::Background);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        engine.EnterForeground();
        Note(recorder, WindowChange::Kind::Foreground);
        break;
      default: break;  // focus comes and goes without the game leaving the screen
    }
    AudioSystem::Of(engine).SetPaused(engine.InBackground());
    return;
  }
  const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
  if (pointer && !realPointer && MouseOf(e) != SCRIPTED_MOUSE) return;
  SdlInputBackend::Translate(e, glm::vec2(window.points), glm::vec2(window.pixels), InputSystem::Of(engine).Queue());
}

}  // namespace engine
