#pragma once

#include "arena/ai_train.hpp"
#include "engine/core/object_template.hpp"

/// The opponent train's template, for the roster (`TrainManager::aiTrainTemplate`).
class AITrainTemplate {
 public:
  /// An opponent: `AITrain` on the root and, as its child "EatTrigger", the eating trigger
  /// (a box trigger one cube across, half a cube ahead of the head; the train scales it
  /// with its level), laid out like the player's train.
  static engine::Template<AITrain> Template();
};
