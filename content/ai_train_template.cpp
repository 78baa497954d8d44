#include "content/ai_train_template.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "match/eat_anim_controller.hpp"

engine::Template<AITrain> AITrainTemplate::Template() {
  return engine::Template<AITrain>("AITrain", [](engine::SceneObject& root) -> AITrain& {
    engine::SceneObject& trigger = root.GetScene().CreateObject("EatTrigger", &root);
    engine::BoxCollider& box = trigger.Add<engine::BoxCollider>(glm::vec3(Cube::CUBE_SIZE),
                                                                glm::vec3(0.0f, 0.0f, Cube::CUBE_SIZE));
    box.SetTrigger(true);
    trigger.Add<EatAnimController>();
    return root.Add<AITrain>();
  });
}
