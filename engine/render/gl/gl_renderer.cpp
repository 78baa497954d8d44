#include "engine/render/gl/gl_renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/font_library.hpp"

#include <epoxy/gl.h>

namespace engine {

GlRenderer::GlRenderer(Engine& owner)
    : engine(owner), textures(FontLibrary::Of(owner)), atlas(FontLibrary::Of(owner)) {}

void GlRenderer::Render() {
  const Screen& screen = Screen::Of(engine);
  glViewport(0, 0, screen.Width(), screen.Height());
  scene.Draw(engine, meshes, textures, particles);
  ui.Draw(engine, textures, atlas);
  // Let go of GPU copies whose meshes and textures the game has dropped, now and then.
  if (++frames % 120 == 0) {
    meshes.DropUnused();
    textures.DropUnused();
  }
}

}  // namespace engine
