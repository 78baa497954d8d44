/*
 * Wraps the OpenGL context of an SDL window: the requested attributes wait in SDL's global state
 * until the constructor creates a context from them, and frames then reach the screen through the
 * buffer swap.
 */
#include "engine/render/gl/gl_context.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

namespace engine {

void GlContext::RequestAttributes(int multisamples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Both values change together: 4 gives 1 buffer with 4 samples, while 1 or less gives 0 and 0.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 1 ? multisamples : 0);
}

GlContext::GlContext(SDL_Window* sdlWindow, bool wantVsync) : window(sdlWindow) {
  context = SDL_GL_CreateContext(window);
  if (!context) {
    // Some drivers refuse multisampling; a plain context still draws the game.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    context = SDL_GL_CreateContext(window);
  }
  if (!context) throw std::runtime_error(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  // The swap interval and glGetString below act on the current context.
  SDL_GL_MakeCurrent(window, context);
  // SDL returns 0 on success, so a refused -1 falls through to 1; if both are refused, vsync stays
  // false.
  if (wantVsync) vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else SDL_GL_SetSwapInterval(0);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  description = std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
}

GlContext::~GlContext() {
  if (context) SDL_GL_DeleteContext(context);
}

void GlContext::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace engine
