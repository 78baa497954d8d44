#pragma once

#include "engine/core/component.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/handle.hpp"

class Cube;
class Train;

/// The magnet a train carries while its magnet runs: a trigger around the train that, on
/// every physics step, draws each loose cube inside it that the train can eat (level at
/// most the train's) toward the head, where the head's own contact eats it. Bigger cubes
/// and other trains' cubes are left alone. Spawned from the object pool as a child of the
/// train and handed back when the magnet ends or the train is destroyed.
class TrainMagnet final : public engine::Component {
 public:
  /// Pull speed as a multiple of the train's real speed.
  static constexpr float ATTRACTION_SPEED = 4.0f;

  /// The train carrying this magnet.
  engine::Ref<Train> train;

  /// Binds the magnet to `owner` and scales it to the cube scale of the owner's level.
  void Init(Train& owner);
  /// One step of pull on `cube` when the magnet may move it (see the class).
  void Attract(Cube& cube) const;

  void ContactBegin(const engine::Contact& contact) override { Pull(contact); }
  void ContactStay(const engine::Contact& contact) override { Pull(contact); }

 private:
  void Pull(const engine::Contact& contact) const;
};
