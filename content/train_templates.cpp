/*
 * Builds the object trees of trains and bosses. Work that copies can share (the power-up set,
 * materials, meshes and the painted face) is done once when a template is made and captured by its
 * lambda; the lambda then creates the child objects and components for each root it is given.
 */
#include "content/train_templates.hpp"

#include "content/cube_looks.hpp"
#include "content/power_up_templates.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <memory>

engine::Template<Train> TrainTemplates::TrainTemplate() {
  const PowerUpTemplates::Set powerUps = PowerUpTemplates::MakeSet();
  return engine::Template<Train>("Train", [powerUps](engine::SceneObject& root) -> Train& {
    root.ReserveChildren(Train::RESERVED_CHILDREN);
    engine::SceneObject& trigger = root.GetScene().CreateObject("EatTrigger", &root);
    // One cube deep and centred one cube ahead, the box spans 0.5 to 1.5 cubes along z, so it
    // begins where a cube centred on the root ends.
    engine::BoxCollider& box = trigger.Add<engine::BoxCollider>(glm::vec3(Cube::CUBE_SIZE),
                                                                glm::vec3(0.0f, 0.0f, Cube::CUBE_SIZE));
    box.SetTrigger(true);
    trigger.Add<EatAnimController>();
    Train& train = root.Add<Train>();
    powerUps.ApplyTo(train);
    return train;
  });
}

engine::Template<BigCubeBoss> TrainTemplates::BossTemplate() {
  // Bosses made from one template share these materials and meshes through the captured pointers,
  // so changing a material on one boss changes the others too.
  auto look = std::make_shared<engine::Material>("BigCubeBoss");
  look->SetMainColor({0.62f, 0.10f, 0.16f, 1.0f});
  auto glare = std::make_shared<engine::Material>("BigCubeBossFace", "unlit transparent");
  glare->SetMainTexture(PaintBossFace());
  std::shared_ptr<const engine::Mesh> block = engine::Mesh::RoundedCube(0.14f, 4);
  std::shared_ptr<const engine::Mesh> quad = engine::Mesh::Quad();
  return engine::Template<BigCubeBoss>("BigCubeBoss", [look, glare, block, quad](engine::SceneObject& root) -> BigCubeBoss& {
    const float size = 2.0f * Cube::CUBE_SIZE;
    root.Add<engine::BoxCollider>(glm::vec3(size)).SetTrigger(true);
    engine::SceneObject& mesh = root.GetScene().CreateObject("Mesh", &root);
    mesh.GetTransform().SetLocalScale(glm::vec3(size));
    mesh.Add<engine::MeshRenderer>(block, look).SetBlobShadow(1.5f);
    engine::SceneObject& face = root.GetScene().CreateObject("Face", &root);
    // Face is a sibling of Mesh, so the mesh's scale does not reach it and `size` is applied again
    // here. The quad is turned to lie flat on top, raised 0.002 so the two surfaces do not flicker
    // through each other.
    face.GetTransform().SetLocalPosition({0.0f, size * 0.5f + 0.002f, 0.0f});
    face.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
    face.GetTransform().SetLocalScale(glm::vec3(size * 0.92f));
    face.Add<engine::MeshRenderer>(quad, glare);
    return root.Add<BigCubeBoss>();
  });
}
