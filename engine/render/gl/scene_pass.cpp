/*
 * Turns the scene tree into one instance buffer and draws it in ranges. Draw works out the
 * camera's view and ground directions first, because Collect uses them while it walks the tree and
 * fills the opaque and transparent lists and the shadows. The sorted lists are then packed into
 * `frame` behind the shadows, with the particles last, and uploaded once. From there each draw
 * only names a range of that buffer, so the lists must not change order after packing. Drawing
 * goes opaque, shadows, transparent, particles, which differs from the buffer's order.
 */
#include "engine/render/gl/scene_pass.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/mesh_buffers.hpp"
#include "engine/render/gl/particle_pass.hpp"
#include "engine/render/gl/shader_sources.hpp"
#include "engine/render/gl/texture_upload.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/ui/canvas.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Needs a current GL context. The uniform locations are read from `program`, so it must stay
// declared before them in the class: members are built in declaration order.
ScenePass::ScenePass()
    : program("scene", shaders::SCENE_VERTEX, shaders::SCENE_FRAGMENT),
      viewProjection(program.Location("uViewProjection")),
      uvScale(program.Location("uUvScale")),
      texture(program.Location("uTexture")),
      color(program.Location("uColor")),
      opacity(program.Location("uOpacity")),
      lit(program.Location("uLit")),
      lightDirection(program.Location("uLightDirection")),
      lightColor(program.Location("uLightColor")),
      sky(program.Location("uSkyAmbient")),
      ground(program.Location("uGroundAmbient")),
      cameraPosition(program.Location("uCameraPosition")),
      quad(Mesh::Quad()) {
  glGenBuffers(1, &instanceBuffer);
}

ScenePass::~ScenePass() { glDeleteBuffers(1, &instanceBuffer); }

bool ScenePass::IsDecal(const Material& m) { return m.Shader() == NUMBER_SHADER; }

bool ScenePass::IsTransparent(const Material& m) {
  return IsDecal(m) || m.Shader().find("transparent") != std::string::npos || m.FloatValue("_Opacity", 1.0f) < 1.0f ||
         m.MainColor().a < 1.0f;
}

// Walks one object and its children. An object that is off, being destroyed or a canvas ends the
// walk for its whole subtree, while one on a hidden layer is only skipped itself and its children
// are still visited.
void ScenePass::Collect(SceneObject& object, const glm::mat4& parentCorrection, std::uint32_t layers, float fraction,
                        ParticlePass& particles) {
  if (!object.IsOnInTree() || object.IsDestroying()) return;
  if (object.Find<Canvas>()) return;  // the interface draws itself, on top
  const Transform& t = object.GetTransform();
  // An interpolated transform uses its own correction in place of the parent's, not on top of it;
  // the others move along with the nearest interpolated ancestor.
  const glm::mat4 correction = t.IsInterpolated() ? t.DrawCorrection(fraction) : parentCorrection;
  // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
  const bool visible = (layers >> (object.Layer() & 31)) & 1u;
  if (visible)
    for (const auto& component : object.Components()) {
      if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get())) {
        if (!renderer->TakesPart() || !renderer->GetMesh() || !renderer->MaterialInUse(0)) continue;
        const glm::mat4 model = correction * t.LocalToWorld();
        const glm::vec3 at(model[3]);
        // The camera looks along +z in view space, so a larger depth is farther away.
        const float depth = (view * glm::vec4(at, 1.0f)).z;
        // Every slot draws: a mesh of one part shows each further material over it (a
        // shield's rim and its fading body).
        for (std::size_t slot = 0; slot < renderer->MaterialCount(); ++slot) {
          const Material* material = renderer->MaterialInUse(slot);
          if (!material) continue;
          // Holds pointers into the renderer and its material, not copies, so both must stay put
          // until this frame's draws are done.
          Item item{&renderer->GetMesh(), material, {IsDecal(*material) ? FacingUp(model) : model, glm::vec4(1.0f)},
                    depth};
          (IsTransparent(*material) ? transparent : opaque).push_back(item);
        }
        if (renderer->BlobShadow() > 0.0f) {
          // A soft disc on the ground, as wide as the object's footprint, fading with height.
          const glm::vec3 scale = t.WorldScale();
          const float width = std::max(std::abs(scale.x), std::abs(scale.z)) * renderer->BlobShadow();
          // Height of the object's underside above y = 0, taking its origin as its middle. At y =
          // 2 with a y scale of 1 the lift is 1.5, which halves the shadow: 0.42 becomes 0.21.
          // From a lift of 3 there is none.
          const float lift = std::max(0.0f, at.y - std::abs(scale.y) * 0.5f);
          const float strength = lighting.shadowOpacity * std::clamp(1.0f - lift / 3.0f, 0.0f, 1.0f);
          InstanceData shadow;
          // Applied right to left: scale, lay flat, then move. The small height keeps the disc
          // just above the ground plane.
          shadow.model = glm::translate(glm::mat4(1.0f), glm::vec3(at.x, 0.004f, at.z)) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(width));
          shadow.tint = glm::vec4(0.05f, 0.05f, 0.12f, strength);
          // Goes straight into `frame`, ahead of the other instances, so the shadows always start
          // at index 0.
          if (strength > 0.0f) frame.push_back(shadow);
        }
      } else if (auto* effect = dynamic_cast<ParticleEffect*>(component.get())) {
        if (effect->TakesPart()) particles.Collect(*effect, glm::vec3(correction * glm::vec4(t.Position(), 1.0f)));
      }
    }
  for (const Transform* child : t.Children()) Collect(child->Object(), correction, layers, fraction, particles);
}

// The lengths of the first two columns give the object's x and y scale whatever its rotation, so
// the decal keeps its size and position and only its turn is replaced. Reads the directions that
// Draw sets before collecting.
glm::mat4 ScenePass::FacingUp(const glm::mat4& model) const {
  // A printed decal lies flat where its object put it but turns to read upright on the
  // screen, whichever way its cube has turned: its picture's x along the camera's right,
  // its y away from the camera over the ground.
  const float width = glm::length(glm::vec3(model[0]));
  const float height = glm::length(glm::vec3(model[1]));
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(decalRight * width, 0.0f);
  m[1] = glm::vec4(decalAway * height, 0.0f);
  m[2] = glm::vec4(glm::cross(decalRight, decalAway), 0.0f);
  m[3] = model[3];
  return m;
}

// Sets every material uniform to a neutral value, so that only the texture and the instance tint
// show and nothing is left over from the last material. `blend` can switch blending on but does
// not switch it off.
void ScenePass::UsePlain(unsigned textureName, bool blend) {
  ShaderProgram::Set(color, glm::vec4(1.0f));
  ShaderProgram::Set(opacity, 1.0f);
  ShaderProgram::Set(lit, 0.0f);
  ShaderProgram::Set(uvScale, 1.0f);
  glBindTexture(GL_TEXTURE_2D, textureName);
  if (blend) glEnable(GL_BLEND);
}

// Expects the program in use and texture unit 0 active. The tint is not set here, as it comes with
// each instance.
void ScenePass::UseMaterial(const Material& m, TextureUpload& textures) {
  ShaderProgram::Set(color, m.MainColor());
  ShaderProgram::Set(opacity, std::clamp(m.FloatValue("_Opacity", 1.0f), 0.0f, 1.0f));
  ShaderProgram::Set(lit, IsDecal(m) || m.Shader().find("unlit") != std::string::npos ? 0.0f : 1.0f);
  ShaderProgram::Set(uvScale, m.FloatValue("_Tiling", 1.0f));
  glBindTexture(GL_TEXTURE_2D, textures.Get(m.MainTexture()));
}

// Draws neighbours that share material and mesh in one call. `items` must be in the order they
// were packed, with `first` the index of the first one in the buffer: for A, A, B and first = 5 it
// draws 2 instances from 5, then 1 from 7.
void ScenePass::DrawRuns(const std::vector<Item>& items, std::size_t first, MeshBufferCache& meshes,
                         TextureUpload& textures) {
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    while (end < items.size() && items[end].material == items[i].material && *items[end].mesh == *items[i].mesh) ++end;
    UseMaterial(*items[i].material, textures);
    meshes.Get(*items[i].mesh).DrawInstanced(instanceBuffer, first + i, end - i);
    ++drawCalls;
    i = end;
  }
}

void ScenePass::Draw(Engine& engine, MeshBufferCache& meshes, TextureUpload& textures, ParticlePass& particles) {
  drawCalls = 0;
  Camera* camera = Camera::Main(engine);
  const Color backdrop = camera ? camera->BackdropColor() : Color(0.1f, 0.1f, 0.12f, 1.0f);
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the frame is just the backdrop, and the particles stand still because
  // Simulate is not reached.
  if (!camera) return;

  const Clock& clock = engine.GetClock();
  const float fraction = clock.StepFraction();
  const Transform& eye = camera->GetTransform();
  const glm::vec3 eyePosition = eye.DrawnPosition(fraction);  // carried by what it rides on, too
  const glm::quat eyeRotation = eye.DrawnRotation(fraction);
  // The inverse of the camera's pose: undo the position, then the rotation, whose conjugate is its
  // inverse at unit length.
  view = glm::mat4_cast(glm::conjugate(eyeRotation)) * glm::translate(glm::mat4(1.0f), -eyePosition);
  const glm::mat4 viewProj = camera->ProjectionMatrix() * view;
  const glm::vec3 right = eyeRotation * glm::vec3(1, 0, 0);
  const glm::vec3 ahead = eyeRotation * glm::vec3(0, 0, 1);
  const glm::vec3 groundRight(right.x, 0.0f, right.z);
  // Falls back to the x axis when the camera's right points straight up or down and leaves nothing
  // on the ground to normalize.
  decalRight = glm::length(groundRight) > 1e-4f ? glm::normalize(groundRight) : glm::vec3(1, 0, 0);
  decalAway = glm::normalize(glm::cross(glm::vec3(0, 1, 0), decalRight));
  // The cross product may point either way. For right = (1, 0, 0) it gives (0, 0, -1), which a
  // camera looking along +z flips to (0, 0, 1).
  if (glm::dot(decalAway, ahead) < 0.0f) decalAway = -decalAway;

  opaque.clear();
  transparent.clear();
  frame.clear();  // the shadows go in first, as they are found
  for (SceneObject* root : engine.GetScene().Roots())
    Collect(*root, glm::mat4(1.0f), camera->VisibleLayers(), fraction, particles);
  // Must come after the walk, which marks the effects in play, and before AppendInstances.
  particles.Simulate(clock.TickSeconds(), clock.UnscaledTickSeconds());

  // Same material and mesh side by side, so each pair is one instanced draw.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    return a.material != b.material ? a.material < b.material : a.mesh->get() < b.mesh->get();
  });
  // Stable, because the materials of one renderer share a depth and must keep their slot order to
  // layer properly.
  std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  const std::size_t shadowCount = frame.size();
  // With 2 shadows, 3 opaque and 1 transparent item, the opaque range starts at 2, the transparent
  // at 5 and the particles at 6.
  const std::size_t opaqueFirst = frame.size();
  for (const Item& item : opaque) frame.push_back(item.instance);
  const std::size_t transparentFirst = frame.size();
  for (const Item& item : transparent) frame.push_back(item.instance);
  const std::size_t particleFirst = frame.size();
  particles.AppendInstances(frame, eyeRotation * glm::vec3(1, 0, 0), eyeRotation * glm::vec3(0, 1, 0));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.size() * sizeof(InstanceData)), frame.data(),
               GL_STREAM_DRAW);

  program.Use();
  ShaderProgram::Set(viewProjection, viewProj);
  ShaderProgram::Set(texture, 0);
  ShaderProgram::Set(lightDirection, glm::normalize(lighting.towardsLight));
  ShaderProgram::Set(lightColor, glm::vec3(lighting.lightColor));
  ShaderProgram::Set(sky, glm::vec3(lighting.skyAmbient));
  ShaderProgram::Set(ground, glm::vec3(lighting.groundAmbient));
  ShaderProgram::Set(cameraPosition, eyePosition);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a further material on the same mesh can draw over the first.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawRuns(opaque, opaqueFirst, meshes, textures);

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones but leave no depth, so they do not cut each
  // other out.
  glDepthMask(GL_FALSE);
  if (shadowCount > 0) {
    UsePlain(textures.SoftDisc(), true);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows towards the viewer in depth, so that they do not flicker against the
    // ground.
    glPolygonOffset(-1.0f, -1.0f);
    meshes.Get(quad).DrawInstanced(instanceBuffer, 0, shadowCount);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++drawCalls;
  }
  glEnable(GL_BLEND);
  DrawRuns(transparent, transparentFirst, meshes, textures);
  if (frame.size() > particleFirst) {
    UsePlain(textures.SoftDisc(), true);
    meshes.Get(quad).DrawInstanced(instanceBuffer, particleFirst, frame.size() - particleFirst);
    ++drawCalls;
  }
  // glClear obeys the depth mask, so leaving it off would keep the next frame's depth from being
  // cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
