#pragma once

#include "engine/core/component.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/handle.hpp"

class Train;

/// The trigger in front of a train that makes its head open its mouth when it comes near
/// something it can eat. Purely a look: it changes nothing in play.
class EatAnimController final : public engine::Component {
 public:
  /// Set by the train when the train is created.
  engine::Ref<Train> train;

  void ContactBegin(const engine::Contact& contact) override;
};
