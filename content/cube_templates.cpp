/*
 * Assembles the templates for loose, head and body cubes and bundles them as a CubeTemplateSource.
 * Materials and meshes are made when a template is made and captured by its builder, so the cubes
 * built from it share them. Each builder adds its cube component to the root, lets BuildCube add
 * the block, number and physics, then wires what its kind needs. Value-coloured materials come
 * from one ValueMaterials held by the source, so they can be repainted together.
 */
#include "content/cube_templates.hpp"

#include "content/head_face.hpp"
#include "content/skin_catalog.hpp"
#include "content/value_looks.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <memory>
#include <string>

namespace {

std::shared_ptr<engine::Material> Colored(const std::string& name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainColor(color);
  return material;
}

// The meshes every cube of a template shares, made once with the template.
struct CubeMeshes {
  std::shared_ptr<const engine::Mesh> block = engine::Mesh::RoundedCube(0.12f, 3);
  std::shared_ptr<const engine::Mesh> face = engine::Mesh::Quad();
};

// A soft shadow a little wider than the block.
constexpr float SHADOW_WIDTH = 1.5f;
// Levels whose body tint is made up front; higher levels take them round again.
constexpr int BODY_TINTS = CubeTemplates::FREE_CUBE_LEVELS;

// The block, the number face and the physics, shared by every kind. Returns the block's renderer.
engine::MeshRenderer& BuildCube(engine::SceneObject& root, Cube& cube, const CubeMeshes& meshes,
                                const std::shared_ptr<engine::Material>& look) {
  engine::Scene& scene = root.GetScene();
  engine::SceneObject& mesh = scene.CreateObject("Mesh", &root);
  // The scale sits on this child, not on the root, so the number face and the collider are not
  // scaled along with it.
  mesh.GetTransform().SetLocalScale(glm::vec3(Cube::CUBE_SIZE));
  engine::MeshRenderer& block = mesh.Add<engine::MeshRenderer>(meshes.block, look);
  block.SetBlobShadow(SHADOW_WIDTH);

  engine::SceneObject& number = scene.CreateObject("Number", &root);
  // Lifted 0.002 off the block to avoid flicker between coinciding surfaces. The eyes sit at
  // 0.001, so on a head the number lies above them.
  number.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE * 0.5f + 0.002f, 0.0f});
  number.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
  number.GetTransform().SetLocalScale(glm::vec3(Cube::CUBE_SIZE * 0.96f));
  cube.numberRenderer = &number.Add<engine::MeshRenderer>(meshes.face);

  cube.rig = &root.Add<engine::RigidBody>();
  cube.collider = &root.Add<engine::BoxCollider>(glm::vec3(Cube::CUBE_SIZE));
  return block;
}

// Eyes on the top towards the front, a mouth on the front face.
void BuildFace(engine::SceneObject& root, HeadFace& face, const CubeMeshes& meshes) {
  engine::Scene& scene = root.GetScene();
  engine::SceneObject& eyes = scene.CreateObject("Eyes", &root);
  eyes.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE * 0.5f + 0.001f, 0.0f});
  eyes.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
  eyes.GetTransform().SetLocalScale(glm::vec3(Cube::CUBE_SIZE * 0.98f));
  face.eyes = &eyes.Add<engine::MeshRenderer>(meshes.face, face.looks->runEyes);
  engine::SceneObject& mouth = scene.CreateObject("Mouth", &root);
  mouth.GetTransform().SetLocalPosition({0.0f, 0.0f, Cube::CUBE_SIZE * 0.5f + 0.001f});
  // Half a turn about the vertical axis makes the quad face forward, away from the cube's centre.
  mouth.GetTransform().SetLocalAngles({0.0f, 180.0f, 0.0f});
  mouth.GetTransform().SetLocalScale(glm::vec3(Cube::CUBE_SIZE * 0.9f));
  face.mouth = &mouth.Add<engine::MeshRenderer>(meshes.face, face.looks->runMouth);
}

// A skin's pattern as a material, tinted.
std::shared_ptr<engine::Material> Patterned(const std::string& name, const std::shared_ptr<engine::Texture>& pattern,
                                            const engine::Color& tint) {
  auto material = Colored(name, tint);
  material->SetMainTexture(pattern);
  return material;
}

}  // namespace

engine::Template<FreeCube> CubeTemplates::FreeCubeTemplate(int level, ValueMaterials& values) {
  // Made outside the builder so that the cubes of this level share one material. The builder
  // captures that material and not values, so it does not depend on the reference later.
  auto look = values.Make("FreeCube" + std::to_string(level), level, ValueColor(level));
  return engine::Template<FreeCube>("Cube" + std::to_string(level),
                                    [look, meshes = CubeMeshes()](engine::SceneObject& root) -> FreeCube& {
                                      FreeCube& cube = root.Add<FreeCube>();
                                      BuildCube(root, cube, meshes, look);
                                      return cube;
                                    });
}

std::vector<engine::Template<FreeCube>> CubeTemplates::FreeCubeTemplates(ValueMaterials& values) {
  std::vector<engine::Template<FreeCube>> templates;
  for (int level = 0; level < FREE_CUBE_LEVELS; ++level) templates.push_back(FreeCubeTemplate(level, values));
  return templates;
}

engine::Template<HeadCube> CubeTemplates::HeadTemplate(const SkinLook& skin,
                                                       std::shared_ptr<const HeadFaceLooks> faces) {
  // White leaves the skin's pattern untinted. This material does not come from ValueMaterials, so
  // repainting the value looks does not reach it.
  auto look = Patterned("HeadCube" + std::to_string(skin.id), PaintSkinAvatar(skin), engine::WHITE);
  return engine::Template<HeadCube>(
      "HeadCube" + std::to_string(skin.id),
      [look, faces, meshes = CubeMeshes()](engine::SceneObject& root) -> HeadCube& {
        HeadCube& head = root.Add<HeadCube>();
        BuildCube(root, head, meshes, look);
        engine::Animator& states = root.Add<engine::Animator>();
        states.AddState({HeadAnimName(HeadAnim::Run), 1.0f, true});
        // Eat names Run as the state to follow it, whereas Die names none.
        states.AddState({HeadAnimName(HeadAnim::Eat), 0.4f, false, 1.0f, HeadAnimName(HeadAnim::Run)});
        states.AddState({HeadAnimName(HeadAnim::Die), 0.6f});
        states.SetDefaultState(HeadAnimName(HeadAnim::Run));
        head.animator = &states;
        HeadFace& face = root.Add<HeadFace>();
        // Must come before BuildFace, which takes the first eyes and mouth from these looks. The
        // face and the head point at the same animator.
        face.looks = faces;
        face.animator = &states;
        BuildFace(root, face, meshes);
        return head;
      });
}

engine::Template<BodyCube> CubeTemplates::BodyTemplate(const SkinLook& skin, ValueMaterials& values) {
  const auto pattern = PaintSkinAvatar(skin);
  // Index equals level. Mixing 45% of the value's colour into white keeps the tint light: a
  // channel of 0 becomes 0.55, and a channel of 1 stays 1.
  std::vector<std::shared_ptr<engine::Material>> tints;
  // The skin's own colours show through; the value's colour still tells the level.
  for (int level = 0; level < BODY_TINTS; ++level)
    tints.push_back(values.Make("BodyTint" + std::to_string(skin.id) + "_" + std::to_string(level), level,
                                glm::mix(engine::WHITE, ValueColor(level), 0.45f), pattern));
  return engine::Template<BodyCube>("BodyCube" + std::to_string(skin.id),
                                    [tints, meshes = CubeMeshes()](engine::SceneObject& root) -> BodyCube& {
                                      BodyCube& body = root.Add<BodyCube>();
                                      // Starts with the look of level 0; front() relies on
                                      // BODY_TINTS being above zero. The whole list is handed over
                                      // next so that the renderer can be given another level's
                                      // look.
                                      body.changeColorRenderer = &BuildCube(root, body, meshes, tints.front());
                                      body.materials = tints;
                                      return body;
                                    });
}

engine::Template<BodyCube> CubeTemplates::DefaultBodyTemplate(ValueMaterials& values) {
  // There is no pattern here, so the value's colour is used at full strength instead of being
  // mixed with white.
  std::vector<std::shared_ptr<engine::Material>> tints;
  for (int level = 0; level < BODY_TINTS; ++level)
    tints.push_back(values.Make("BodyTint_" + std::to_string(level), level, ValueColor(level)));
  return engine::Template<BodyCube>("BodyCube", [tints, meshes = CubeMeshes()](engine::SceneObject& root) -> BodyCube& {
    BodyCube& body = root.Add<BodyCube>();
    body.changeColorRenderer = &BuildCube(root, body, meshes, tints.front());
    body.materials = tints;
    return body;
  });
}

CubeTemplateSource CubeTemplates::Source() {
  CubeTemplateSource source;
  auto faces = std::make_shared<const HeadFaceLooks>(PaintHeadFaces());
  // Shared ownership keeps the materials' holder alive for as long as any of the calls below that
  // captures it, even after the source itself is gone. The same object goes into
  // source.valueMaterials, so a repaint through it reaches the looks these calls make.
  auto values = std::make_shared<ValueMaterials>();
  source.valueMaterials = values;
  source.MakeFreeCubes = [values] { return FreeCubeTemplates(*values); };
  source.MakeDefaultBody = [values] { return DefaultBodyTemplate(*values); };
  // Heads get the faces painted once above, whatever their skin, and need no value materials.
  source.MakeHead = [faces](const SkinLook& look) { return HeadTemplate(look, faces); };
  source.MakeBody = [values](const SkinLook& look) { return BodyTemplate(look, *values); };
  return source;
}
