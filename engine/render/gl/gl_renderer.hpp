#pragma once

#include "engine/render/gl/mesh_buffers.hpp"
#include "engine/render/gl/particle_pass.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/gl/text_atlas.hpp"
#include "engine/render/gl/texture_upload.hpp"
#include "engine/render/gl/ui_pass.hpp"

#include <cstddef>
#include <cstdint>

namespace engine {

class Engine;

/// Draws a frame of the engine's scene into the current GL context: the world through
/// the main camera, then the interface on top. Game code never calls it: it shows what
/// the scene holds. A `MeshRenderer` that takes part is drawn (its object's layer seen by
/// the camera), a `ParticleEffect` that plays lets out particles, and every `Image` and
/// `Text` on an active `Canvas` is drawn. The windowed driver calls `Render` once per
/// frame, after the engine's frame; made and used with the context current.
class GlRenderer {
 public:
  explicit GlRenderer(Engine& engine);
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Draws into the default framebuffer at the engine's screen size.
  void Render();
  SceneLighting& Lighting() { return scene.Lighting(); }
  /// Draw calls of the last frame (world and interface).
  std::size_t DrawCalls() const { return scene.DrawCalls() + ui.DrawCalls(); }
  std::size_t LiveParticles() const { return particles.LiveParticles(); }

 private:
  Engine& engine;
  TextureUpload textures;
  MeshBufferCache meshes;
  TextAtlas atlas;
  ParticlePass particles;
  ScenePass scene;
  UiPass ui;
  std::uint64_t frames = 0;
};

}  // namespace engine
