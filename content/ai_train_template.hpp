#pragma once

#include "arena/ai_train.hpp"
#include "engine/core/object_template.hpp"

class TrainManager;

/// The opponent train's template and its wiring into the roster.
class AITrainTemplate {
 public:
  /// An opponent: `AITrain` on the root and, as its child "EatTrigger", the eating trigger
  /// (a box trigger one cube across, half a cube ahead of the head; the train scales it
  /// with its level), laid out like the player's train.
  static engine::Template<AITrain> Template();
  /// The same tree, typed as the roster holds its opponents' template.
  static engine::Template<Train> AsTrainTemplate();
  /// Makes the roster create opponents from this template: its `aiTrainTemplate`, and hooks
  /// that give each opponent its identity, difficulty and a random speed-up trail (`Init`)
  /// and start it (`Run`). A train that is not an `AITrain` is logged and left to the roster.
  static void Wire(TrainManager& roster);
};
