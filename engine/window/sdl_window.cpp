#include "engine/window/sdl_window.hpp"

#include "engine/render/gl/gl_context.hpp"

#include <SDL.h>

namespace engine {
namespace {

std::string NoDisplayMessage(const std::string& why) {
  return "cannot open the game's window: " + why +
         ". There seems to be no display. Run with --headless to play without a window, or run under a display "
         "(on a machine without one, scripts/screenshot runs the game under Xvfb).";
}

bool LooksLikeNoDisplay(const std::string& why) {
  return why.find("available video device") != std::string::npos || why.find("open display") != std::string::npos ||
         why.find("No video") != std::string::npos || why.find("DISPLAY") != std::string::npos;
}

}  // namespace

SdlWindow::SdlWindow(const WindowDefinition& def) {
  // A touch counts once: as a finger, not also as the mouse SDL would make up from it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Draw at the screen's real pixels on Windows too (elsewhere the window's flag asks for it).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Minimising is the phone's going to the background; keep the desktop's compositor on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string why = SDL_GetError();
    throw NoDisplayError(NoDisplayMessage(why.empty() ? "SDL's video did not start" : why));
  }
  // With no display SDL falls back on drivers that draw nowhere; unless someone asked for
  // one of them by name, that is no window at all.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplayError(NoDisplayMessage("SDL found no display, only its '" + driver + "' driver"));
  }
  GlContext::RequestAttributes(def.multisamples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                            flags);
  if (!window) {  // some servers offer no multisampled visual
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                              def.height, flags);
  }
  if (!window) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (LooksLikeNoDisplay(why)) throw NoDisplayError(NoDisplayMessage(why));
    throw std::runtime_error("cannot open the game's window: " + why);
  }
  try {
    context = std::make_unique<GlContext>(window, def.vsync);
  } catch (...) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw;
  }
}

SdlWindow::~SdlWindow() {
  context.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::PointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

std::uint32_t SdlWindow::Id() const { return SDL_GetWindowID(window); }

glm::ivec2 SdlWindow::PixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return {w, h};
}

bool SdlWindow::IsMinimized() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::Swap() { context->Swap(); }

}  // namespace engine
