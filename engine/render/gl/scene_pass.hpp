#pragma once

#include "engine/render/color.hpp"
#include "engine/render/gl/instance_data.hpp"
#include "engine/render/gl/shader_program.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Material;
class Mesh;
class MeshBufferCache;
class ParticlePass;
class SceneObject;
class TextureUpload;

/// One warm sun and a cool sky: what lights every lit surface.
struct SceneLighting {
  glm::vec3 towardsLight = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
  Color lightColor{0.72f, 0.66f, 0.56f, 1.0f};
  Color skyAmbient{0.44f, 0.47f, 0.56f, 1.0f};
  Color groundAmbient{0.28f, 0.28f, 0.34f, 1.0f};
  float shadowOpacity = 0.42f;  ///< of a blob shadow under an object resting on the ground
};

/// Draws the world through the main camera: every `MeshRenderer` that takes part, at
/// its drawn pose (between the last two physics steps for moving objects). Opaque
/// objects first, one instanced draw per mesh and material; then the blob shadows in
/// one draw; then transparent objects from back to front (neighbours of the same mesh
/// and material still share a draw); then the particles. Objects under a `Canvas` are
/// the interface's and are left to it.
///
/// A material is drawn unlit when its shader name contains "unlit", and blended when
/// the name contains "transparent", its "_Opacity" is below 1 or its colour's alpha is.
/// "_Tiling" repeats its main texture that many times across each face. The "number"
/// shader is a printed decal (a cube's number): unlit and blended, and turned about the
/// vertical so that it reads upright on the screen however its object has turned.
class ScenePass {
 public:
  static constexpr const char* NUMBER_SHADER = "number";
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;
  SceneLighting& Lighting() { return lighting; }

  /// Clears to the camera's backdrop and draws into the bound framebuffer (the screen's size).
  void Draw(Engine& engine, MeshBufferCache& meshes, TextureUpload& textures, ParticlePass& particles);
  /// Draw calls of the last frame.
  std::size_t DrawCalls() const { return drawCalls; }

 private:
  struct Item {
    const std::shared_ptr<const Mesh>* mesh;
    const Material* material;
    InstanceData instance;
    float depth;  // along the view, for the back-to-front order
  };
  void Collect(SceneObject& object, const glm::mat4& correction, std::uint32_t layers, float fraction,
               ParticlePass& particles);
  void DrawRuns(const std::vector<Item>& items, std::size_t first, MeshBufferCache& meshes, TextureUpload& textures);
  void UseMaterial(const Material& material, TextureUpload& textures);
  void UsePlain(unsigned textureName, bool blend);
  static bool IsTransparent(const Material& material);
  static bool IsDecal(const Material& material);
  glm::mat4 FacingUp(const glm::mat4& model) const;

  ShaderProgram program;
  int viewProjection, uvScale, texture, color, opacity, lit, lightDirection, lightColor, sky, ground, cameraPosition;
  SceneLighting lighting;
  unsigned instanceBuffer = 0;
  std::vector<Item> opaque;
  std::vector<Item> transparent;
  std::vector<InstanceData> frame;  // every instance of the frame, in drawing order
  glm::mat4 view{1.0f};
  glm::vec3 decalRight{1, 0, 0};  // the frame's camera right and away, flat on the ground
  glm::vec3 decalAway{0, 0, 1};
  std::shared_ptr<const Mesh> quad;
  std::size_t drawCalls = 0;
};

}  // namespace engine
