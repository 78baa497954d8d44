/*
 * Removes a touched event item through the manager, and reports it for counting when the player's
 * own train took it.
 */
#include "arena/event_item.hpp"

#include "arena/item_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"

void EventItem::TakenBy(Train& train) {
  // Read before the despawn, so the collect animation starts where the item lay.
  const glm::vec3 where = GetTransform().Position();
  const bool mine = train.IsMyTrain();
  MatchTrace::Note("item", {{"train", train.Object().Name()}, {"type", "EventItem"}, {"counted", mine}});
  ItemManager* manager = ItemManager::I();
  if (!manager) {
    engine::ObjectPool::Of(GetEngine()).Despawn(Object());
    return;
  }
  manager->DestroyEventItem(*this);
  if (mine) manager->OnMyTrainCollectEventItem(where);
}
