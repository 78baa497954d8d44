#include "content/cube_templates.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace {

std::shared_ptr<engine::Material> Colored(const std::string& name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainColor(color);
  return material;
}

// The block, the number face and the physics, shared by every kind.
// The meshes every cube of a template shares, made once with the template.
struct CubeMeshes {
  std::shared_ptr<const engine::Mesh> block = engine::Mesh::Cube();
  std::shared_ptr<const engine::Mesh> face = engine::Mesh::Quad();
};

// Returns the block's renderer.
engine::MeshRenderer& BuildCube(engine::SceneObject& root, Cube& cube, const CubeMeshes& meshes,
                                const std::shared_ptr<engine::Material>& look) {
  engine::Scene& scene = root.GetScene();
  engine::SceneObject& mesh = scene.CreateObject("Mesh", &root);
  mesh.GetTransform().SetLocalScale(glm::vec3(Cube::CUBE_SIZE));
  engine::MeshRenderer& block = mesh.Add<engine::MeshRenderer>(meshes.block, look);

  engine::SceneObject& number = scene.CreateObject("Number", &root);
  number.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE * 0.5f + 0.001f, 0.0f});
  number.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
  number.GetTransform().SetLocalScale(glm::vec3(Cube::CUBE_SIZE * 0.9f));
  cube.numberRenderer = &number.Add<engine::MeshRenderer>(meshes.face);

  cube.rig = &root.Add<engine::RigidBody>();
  cube.collider = &root.Add<engine::BoxCollider>(glm::vec3(Cube::CUBE_SIZE));
  return block;
}

engine::Color Rainbow(int level) {
  const float hue = std::fmod(static_cast<float>(level) * 0.13f, 1.0f) * glm::two_pi<float>();
  return {0.55f + 0.45f * std::cos(hue), 0.55f + 0.45f * std::cos(hue - 2.1f), 0.55f + 0.45f * std::cos(hue + 2.1f),
          1.0f};
}

// A body's tints by level: its palette's colours, alternating, lighter every third level.
std::vector<std::shared_ptr<engine::Material>> BodyTints(int skinId, const CubePalette& palette) {
  std::vector<std::shared_ptr<engine::Material>> tints;
  const engine::Color base[] = {palette.primary, palette.secondary, palette.accent};
  for (int i = 0; i < 6; ++i) {
    engine::Color c = base[i % 3];
    if (i >= 3) c = glm::mix(c, engine::WHITE, 0.3f);
    tints.push_back(Colored("BodyTint" + std::to_string(skinId) + "_" + std::to_string(i), c));
  }
  return tints;
}

}  // namespace

engine::Template<FreeCube> CubeTemplates::FreeCubeTemplate(int level) {
  auto look = Colored("FreeCube" + std::to_string(level), Rainbow(level));
  return engine::Template<FreeCube>("Cube" + std::to_string(level),
                                    [look, meshes = CubeMeshes()](engine::SceneObject& root) -> FreeCube& {
                                      FreeCube& cube = root.Add<FreeCube>();
                                      BuildCube(root, cube, meshes, look);
                                      return cube;
                                    });
}

std::vector<engine::Template<FreeCube>> CubeTemplates::FreeCubeTemplates() {
  std::vector<engine::Template<FreeCube>> templates;
  for (int level = 0; level < FREE_CUBE_LEVELS; ++level) templates.push_back(FreeCubeTemplate(level));
  return templates;
}

engine::Template<HeadCube> CubeTemplates::HeadTemplate(int skinId, const CubePalette& palette) {
  auto look = Colored("HeadCube" + std::to_string(skinId), palette.primary);
  return engine::Template<HeadCube>("HeadCube" + std::to_string(skinId),
                                    [look, meshes = CubeMeshes()](engine::SceneObject& root) -> HeadCube& {
                                      HeadCube& head = root.Add<HeadCube>();
                                      BuildCube(root, head, meshes, look);
                                      engine::Animator& face = root.Add<engine::Animator>();
                                      face.AddState({HeadAnimName(HeadAnim::Run), 1.0f, true});
                                      face.AddState({HeadAnimName(HeadAnim::Eat), 0.4f, false, 1.0f,
                                                     HeadAnimName(HeadAnim::Run)});
                                      face.AddState({HeadAnimName(HeadAnim::Die), 0.6f});
                                      face.SetDefaultState(HeadAnimName(HeadAnim::Run));
                                      head.animator = &face;
                                      return head;
                                    });
}

engine::Template<BodyCube> CubeTemplates::BodyTemplate(int skinId, const CubePalette& palette) {
  auto tints = BodyTints(skinId, palette);
  return engine::Template<BodyCube>("BodyCube" + std::to_string(skinId),
                                    [tints, meshes = CubeMeshes()](engine::SceneObject& root) -> BodyCube& {
                                      BodyCube& body = root.Add<BodyCube>();
                                      body.changeColorRenderer = &BuildCube(root, body, meshes, tints.front());
                                      body.materials = tints;
                                      return body;
                                    });
}

engine::Template<BodyCube> CubeTemplates::DefaultBodyTemplate() {
  return BodyTemplate(
      -1, CubePalette{{0.93f, 0.93f, 0.95f, 1.0f}, {0.80f, 0.84f, 0.90f, 1.0f}, {0.70f, 0.76f, 0.86f, 1.0f}});
}

CubeTemplateSource CubeTemplates::Source() {
  CubeTemplateSource source;
  source.MakeFreeCubes = [] { return FreeCubeTemplates(); };
  source.MakeDefaultBody = [] { return DefaultBodyTemplate(); };
  source.MakeHead = [](const SkinLook& look) { return HeadTemplate(look.id, PaletteOf(look)); };
  source.MakeBody = [](const SkinLook& look) { return BodyTemplate(look.id, PaletteOf(look)); };
  return source;
}
