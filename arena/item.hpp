#pragma once

#include "arena/item_type.hpp"
#include "arena/pickup.hpp"

/// A pick-up lying in the arena that hands its `type` to the train whose cube touches it
/// (`Train::TakeItem`) and then leaves the field (`ItemManager::DestroyItem`). Made from
/// one template per type; the template sets `type` and the trigger collider.
class Item : public Pickup {
 public:
  ItemType type = ItemType::BoxCoin;

 protected:
  void TakenBy(Train& train) override;
};
