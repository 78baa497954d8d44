/*
 * Builds opponent trains and connects them to the roster. The roster works with plain `Train`
 * references, so its hooks cast each one back to `AITrain` before giving it an identity or
 * starting it, and fall back to basic train calls when the cast fails.
 */
#include "content/ai_train_template.hpp"

#include "config/cube_resource.hpp"
#include "content/power_up_templates.hpp"
#include "config/default_return_kind.hpp"
#include "config/info_player_sheet.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "match/eat_anim_controller.hpp"
#include "match/train_manager.hpp"

namespace {

AITrain& Build(engine::SceneObject& root, const PowerUpTemplates::Set& powerUps) {
  root.ReserveName(TrainManager::OPPONENT_NAME_ROOM);
  root.ReserveChildren(Train::RESERVED_CHILDREN);
  engine::SceneObject& trigger = root.GetScene().CreateObject("EatTrigger", &root);
  // The box is centred one cube ahead of the root, so it reaches from 0.5 to 1.5 cube sizes
  // forward and starts at the front face of the head.
  engine::BoxCollider& box =
      trigger.Add<engine::BoxCollider>(glm::vec3(Cube::CUBE_SIZE), glm::vec3(0.0f, 0.0f, Cube::CUBE_SIZE));
  box.SetTrigger(true);
  trigger.Add<EatAnimController>();
  AITrain& train = root.Add<AITrain>();
  powerUps.ApplyTo(train);
  return train;
}

// Returns null after logging when the train is of another type, so callers must check the result.
AITrain* AsOpponent(Train& train) {
  auto* ai = dynamic_cast<AITrain*>(&train);
  if (!ai) engine::Log::Error("AITrainTemplate: " + train.Object().Name() + " is not an opponent train");
  return ai;
}

}  // namespace

engine::Template<AITrain> AITrainTemplate::Template() {
  // The set is made once per template and captured, so trains built from one template are all
  // given the same set.
  const PowerUpTemplates::Set powerUps = PowerUpTemplates::MakeSet();
  return engine::Template<AITrain>("AITrain",
                                   [powerUps](engine::SceneObject& root) -> AITrain& { return Build(root, powerUps); });
}

engine::Template<Train> AITrainTemplate::AsTrainTemplate() {
  const PowerUpTemplates::Set powerUps = PowerUpTemplates::MakeSet();
  return engine::Template<Train>("AITrain",
                                 [powerUps](engine::SceneObject& root) -> Train& { return Build(root, powerUps); });
}

void AITrainTemplate::Wire(TrainManager& roster) {
  roster.aiTrainTemplate = AsTrainTemplate();
  // The resource is looked up on each call, not when the hook is installed. Without a resource or
  // an effect the trail is an empty template.
  roster.opponentHooks.Init = [](Train& train, Cube& head, int skinId, int difficulty,
                                 const InfoPlayerSheet* identity) {
    const CubeResource* resource = CubeResource::I();
    const SpeedUpFxInfo* fx = resource ? resource->RandomFx() : nullptr;
    engine::Template<engine::ParticleEffect> trail = fx ? fx->fx : engine::Template<engine::ParticleEffect>{};
    AITrain* ai = AsOpponent(train);
    if (!ai) {
      train.Init(head, skinId, std::move(trail));
      return;
    }
    // The row itself, shared with its table, so that it outlives a reinstalled sheet.
    // A pooled opponent gets its new identity, or none: never its last one.
    ai->InfoPlayer = identity ? InfoPlayerSheet::Get(identity->id, DefaultReturnKind::Null) : nullptr;
    // The identity is already replaced here, so `Init` never runs with a pooled train's previous
    // one.
    ai->Init(head, skinId, difficulty, std::move(trail));
  };
  roster.opponentHooks.Run = [](Train& train) {
    // A train of another type still gets a direction, its present forward.
    if (AITrain* ai = AsOpponent(train))
      ai->Run();
    else
      train.ChangeDirect(train.GetTransform().Forward());
  };
}
