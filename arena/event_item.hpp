#pragma once

#include "arena/pickup.hpp"

/// The collectible of an Event match. Any train's cube removes it
/// (`ItemManager::DestroyEventItem`); only the player's train counts it.
class EventItem : public Pickup {
 protected:
  void TakenBy(Train& train) override;
};
