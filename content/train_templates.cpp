#include "content/train_templates.hpp"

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
  auto look = std::make_shared<engine::Material>("BigCubeBoss");
  look->SetMainColor({0.35f, 0.1f, 0.1f, 1.0f});
  std::shared_ptr<const engine::Mesh> box = engine::Mesh::Cube();
  return engine::Template<BigCubeBoss>("BigCubeBoss", [look, box](engine::SceneObject& root) -> BigCubeBoss& {
    root.Add<engine::BoxCollider>(glm::vec3(2.0f * Cube::CUBE_SIZE)).SetTrigger(true);
    engine::SceneObject& mesh = root.GetScene().CreateObject("Mesh", &root);
    mesh.GetTransform().SetLocalScale(glm::vec3(2.0f * Cube::CUBE_SIZE));
    mesh.Add<engine::MeshRenderer>(box, look);
    return root.Add<BigCubeBoss>();
  });
}
