#pragma once

#include "engine/core/object_template.hpp"
#include "match/big_cube_boss.hpp"
#include "match/train.hpp"

/// The train and boss templates of the game.
class TrainTemplates {
 public:
  /// A train: the `Train` on the root and, as its child "EatTrigger", the eating trigger
  /// (a box trigger one cube across, half a cube ahead of the head; the train scales it
  /// with its level).
  static engine::Template<Train> TrainTemplate();
  /// The boss: a box trigger two cubes across, `BigCubeBoss` on the root.
  static engine::Template<BigCubeBoss> BossTemplate();
};
