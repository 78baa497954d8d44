#include "arena/item.hpp"

#include "arena/item_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/train.hpp"

#include <exception>

void Item::TakenBy(Train& train) {
  const engine::Ref<Item> self(this);
  try {
    train.TakeItem(type);
  } catch (const std::exception& e) {
    // The item is used up all the same: leaving it would hand it out again next step.
    engine::Log::Exception(e, "Item.TakenBy");
  }
  Item* item = self.Get();
  if (!item || !item->Object().IsOn()) return;
  if (ItemManager* manager = ItemManager::I())
    manager->DestroyItem(*item);
  else
    engine::ObjectPool::Of(GetEngine()).Despawn(Object());
}
