/*
 * Keeps the arena stocked with pick-ups during a match and clears them afterwards. The placement
 * routine fixes map, mode and settings, warms the pool, fills the field and then starts the
 * endless refill, which compares two lists with their targets. A death starts a separate burst
 * routine whose items stay out of those lists, so drops never reduce a refill. Spawned objects
 * hang below this manager's object, and both teardown and the position query walk those children
 * instead of the lists.
 */
#include "arena/item_manager.hpp"

#include "arena/grid.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_system.hpp"
#include "match/game_manager.hpp"
#include "services/audio_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace {

// BoxCoin is left out because it is the fallback once these types are used up, and it may lie on
// the field many times.
constexpr std::array<ItemType, 5> PLACEABLE_TYPES{ItemType::X2, ItemType::Div2, ItemType::SpeedUp, ItemType::Magnet,
                                                  ItemType::Shield};

// Enough bursts running at once for a match; a further one would allocate its lists.
constexpr std::size_t BURSTS_IN_USE = ItemManager::WARM_DROP_BURSTS;

}  // namespace

void ItemManager::Started() {
  // BoxCoin has index 4, so at least five templates must be present before the lookup.
  if (!coinItem.Valid() && items.Count() > static_cast<int>(Quilnar::EnumIndex(ItemType::BoxCoin)))
    coinItem = items[ItemType::BoxCoin];
}

engine::RoutineHandle ItemManager::StartCreateItem(::Map& onMap, GameMode inMode) {
  return StartRoutine(CreateItem(engine::Ref<::Map>(&onMap), inMode));
}

engine::Routine ItemManager::CreateItem(engine::Ref<::Map> onMap, GameMode inMode) {
  map = onMap;
  mode = inMode;
  setting = ItemSettingSheet::Get(0, DefaultReturnKind::Exception);
  if (!TemplatesReady()) co_return;
  // Starts from the full set again, which also restores types that were still on the field when an
  // earlier match was torn down.
  availableType.assign(PLACEABLE_TYPES.begin(), PLACEABLE_TYPES.end());
  refill.Stop();  // a match prepared twice without a teardown keeps one refill only
  Prewarm();

  // Counts attempts, not successes: a placement that found no cell is not repeated here but made
  // up by the refill.
  for (int i = 0; i < setting->maxItem; ++i) {
    CreateItem();
    co_await engine::NextFrame{};
  }
  if (mode == GameMode::Event) {
    for (int i = 0; i < setting->maxEventItem; ++i) {
      CreateEventItem();
      co_await engine::NextFrame{};
    }
  }
  refill = StartRoutine(RefillItem());
}

bool ItemManager::TemplatesReady() const {
  // Checked before anything indexes `items`, since the loop below and `Prewarm` look templates up
  // by type.
  if (items.Count() < ITEM_TYPE_COUNT) {
    engine::Log::Error("ItemManager: " + std::to_string(items.Count()) + " item templates for " +
                       std::to_string(ITEM_TYPE_COUNT) + " item types; no items placed");
    return false;
  }
  std::string missing;
  for (const auto& [type, tpl] : items)
    if (!tpl.Valid()) missing.append(missing.empty() ? "" : ", ").append(ItemTypeName(type));
  if (mode == GameMode::Event && !eventItem.Valid()) missing.append(missing.empty() ? "" : ", ").append("EventItem");
  if (missing.empty()) return true;
  engine::Log::Error("ItemManager: no item template for " + missing + "; no items placed");
  return false;
}

void ItemManager::Prewarm() {
  if (!coinItem.Valid()) coinItem = items[ItemType::BoxCoin];
  engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
  const auto drops = static_cast<std::size_t>(std::max(0, setting->trainDropItemNumber)) * BURSTS_IN_USE;
  // One instance each is enough, because a type leaves `availableType` while it is on the field
  // and drops never use these types.
  for (const ItemType type : PLACEABLE_TYPES) pool.Prewarm(items[type], 1);
  // With `maxItem` 20 and 10 items per drop, this asks for 20 + 10 * 8 = 100 coin boxes.
  pool.Prewarm(coinItem, static_cast<std::size_t>(std::max(0, setting->maxItem)) + drops);
  if (mode == GameMode::Event)
    pool.Prewarm(eventItem, static_cast<std::size_t>(std::max(0, setting->maxEventItem)) + drops);

  // Upper bound for `CollectDropPoints`: n / cells + 1 points for each of at most 8 cells come to
  // no more than n + 8.
  const std::size_t points = static_cast<std::size_t>(std::max(0, setting->trainDropItemNumber)) + Grid::Direction8.size();
  if (bursts.size() < BURSTS_IN_USE) bursts.resize(BURSTS_IN_USE);
  for (DropBurst& burst : bursts) {
    burst.points.reserve(points);
    burst.dropped.reserve(points);
  }
  allItem.reserve(static_cast<std::size_t>(std::max(0, setting->maxItem)));
  // Items and drops are spawned as children of this object.
  Object().ReserveChildren(2 * (static_cast<std::size_t>(std::max(0, setting->maxItem)) +
                                static_cast<std::size_t>(std::max(0, setting->maxEventItem)) + drops));
  allEventItem.reserve(static_cast<std::size_t>(std::max(0, setting->maxEventItem)));
  availableType.reserve(PLACEABLE_TYPES.size());
}

template <class T>
T& ItemManager::Spawn(const engine::Template<T>& tpl, glm::vec3 pos) {
  // The quaternion is the identity rotation (w = 1). The parent matters: teardown and
  // `GetAllItemPos` find items as children of this object.
  return engine::ObjectPool::Of(GetEngine()).Spawn(tpl, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &Object());
}

Item* ItemManager::CreateItem() {
  ::Map* onMap = map.Get();
  if (!onMap) return nullptr;
  // The type is drawn first but leaves the list only once a cell was found, so a
  // crowded arena never loses a type for the rest of the match.
  const int pick = availableType.empty() ? -1 : GetEngine().GameRandom().Range(0, static_cast<int>(availableType.size()));
  // An empty list gives pick -1, which selects the coin box and also skips the erase below.
  const ItemType type = pick < 0 ? ItemType::BoxCoin : availableType[static_cast<std::size_t>(pick)];
  const std::optional<glm::vec3> pos = onMap->TryTakeRandomPosForItem();
  if (!pos) return nullptr;
  if (pick >= 0) availableType.erase(availableType.begin() + pick);
  Item& item = Spawn(items[type], *pos);
  // `DestroyItem` reads this type to decide what becomes placeable again, so it must match the
  // type taken off the list.
  item.type = type;
  // Placed items start with true; drops start with false and are made takeable by `TrainDropItem`
  // after landing.
  item.OnSpawned(true);
  allItem.emplace_back(&item);
  return &item;
}

EventItem* ItemManager::CreateEventItem() {
  ::Map* onMap = map.Get();
  if (!onMap) return nullptr;
  const std::optional<glm::vec3> pos = onMap->TryTakeRandomPosForItem();
  if (!pos) return nullptr;
  EventItem& item = Spawn(eventItem, *pos);
  item.OnSpawned(true);
  allEventItem.emplace_back(&item);
  return &item;
}

// Must run before the refill counts: a stale entry would pass for an item on the field and leave
// its place unfilled.
void ItemManager::PruneLists() {
  // Only the manager despawns listed items, but a scene load may take them away.
  std::erase_if(allItem, [](const engine::Ref<Item>& r) { return !r || !r->Object().IsOn(); });
  std::erase_if(allEventItem, [](const engine::Ref<EventItem>& r) { return !r || !r->Object().IsOn(); });
}

engine::Routine ItemManager::RefillItem() {
  const engine::WaitSeconds wait{static_cast<double>(setting ? setting->refreshItemTime : 0)};
  while (true) {
    // The wait starts anew after the placements below, so a full cycle lasts `refreshItemTime`
    // plus the frames spent placing.
    co_await wait;
    if (!setting) co_return;
    PruneLists();
    // With `maxItem` 20 and 17 listed, three items follow over three frames; zero or a negative
    // result skips the loop.
    const int need = setting->maxItem - static_cast<int>(allItem.size());
    for (int i = 0; i < need; ++i) {
      CreateItem();
      co_await engine::NextFrame{};
    }
    if (mode == GameMode::Event) {
      // Pruned again because frames may have passed while the regular items were placed.
      PruneLists();
      const int needEvent = setting->maxEventItem - static_cast<int>(allEventItem.size());
      for (int i = 0; i < needEvent; ++i) {
        CreateEventItem();
        co_await engine::NextFrame{};
      }
    }
  }
}

void ItemManager::OnTrainDie(glm::vec3 diePos) {
  if (!Object().IsOnInTree()) return;
  StartRoutine(TrainDropItem(diePos));
}

// Clearing keeps the vectors' capacity, so the next burst to take this slot can fill them without
// allocating.
ItemManager::BurstLease::~BurstLease() {
  if (DropBurst* burst = Burst()) {
    burst->points.clear();
    burst->dropped.clear();
    burst->busy = false;
  }
}

// Looks the slot up by index on each call, because `TakeBurst` may grow `bursts` and move its
// elements. Yields nullptr once the manager is gone.
ItemManager::DropBurst* ItemManager::BurstLease::Burst() const {
  ItemManager* manager = owner.Get();
  return manager && index < manager->bursts.size() ? &manager->bursts[index] : nullptr;
}

// Marks the first free slot busy and returns its index; if all are taken, it appends one that
// stays for later bursts.
std::size_t ItemManager::TakeBurst(std::size_t pointCapacity) {
  for (std::size_t i = 0; i < bursts.size(); ++i)
    if (!bursts[i].busy) {
      bursts[i].busy = true;
      return i;
    }
  DropBurst& added = bursts.emplace_back();
  added.points.reserve(pointCapacity);
  added.dropped.reserve(pointCapacity);
  added.busy = true;
  return bursts.size() - 1;
}

void ItemManager::CollectDropPoints(const ::Map& onMap, glm::vec3 diePos, DropBurst& burst) const {
  const glm::ivec2 center = Grid::RealToGridPos(diePos);
  int cells = 0;
  for (const glm::ivec2 step : Grid::Direction8)
    if (onMap.CanMove(center + step)) ++cells;
  // Also guards the division below against zero.
  if (cells == 0) return;
  // Rounds down and adds one, so the cells together are asked for more points than needed: 10
  // items over 3 cells give 4 each, 12 in all.
  const int perCell = setting->trainDropItemNumber / cells + 1;
  for (const glm::ivec2 step : Grid::Direction8) {
    if (!onMap.CanMove(center + step)) continue;
    RandPosSequence around = onMap.GetRandPos(center + step, perCell);
    for (glm::vec3 pos; around.Next(pos);)
      burst.points.push_back({0.0f, static_cast<int>(burst.points.size()), pos});
  }
  engine::Random& random = GetEngine().GameRandom();
  // Sorting by random keys shuffles the points. `TrainDropItem` uses them from the front, so
  // without this the first cells would get most of the drops.
  for (DropPoint& point : burst.points) point.key = random.Value();
  // Equal keys keep their collection order, so a seeded run replays.
  std::sort(burst.points.begin(), burst.points.end(), [](const DropPoint& a, const DropPoint& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
}

engine::Routine ItemManager::TrainDropItem(glm::vec3 diePos) {
  const ::Map* onMap = map.Get();
  if (!onMap || !setting || setting->trainDropItemNumber <= 0) co_return;
  const int number = setting->trainDropItemNumber;
  // The lease lives in the routine's frame, so the slot stays busy across the waits below.
  const BurstLease lease(engine::Ref<ItemManager>(this),
                         TakeBurst(static_cast<std::size_t>(number) + Grid::Direction8.size()));
  CollectDropPoints(*onMap, diePos, *lease.Burst());
  const bool eventItems = mode == GameMode::Event;
  const float vanishAfter = static_cast<float>(setting->refreshItemTime);
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetEngine());

  // Fewer collected points mean fewer drops; no point is used twice.
  const int count = std::min(number, static_cast<int>(lease.Burst()->points.size()));
  for (int i = 0; i < count; ++i) {
    // The first item spawns without a wait, so 10 items take 9 further frames.
    if (i > 0) co_await engine::NextFrame{};
    // Fetched anew after each wait: another burst may have grown `bursts` meanwhile, which would
    // leave an older reference dangling.
    DropBurst& burst = *lease.Burst();
    Pickup& drop = eventItems ? static_cast<Pickup&>(Spawn(eventItem, diePos)) : Spawn(coinItem, diePos);
    drop.OnSpawned(false);
    tweens.JumpTo(drop.Object(), burst.points[static_cast<std::size_t>(i)].pos, JUMP_POWER, 1, JUMP_TIME);
    drop.VanishAfter(vanishAfter);
    burst.dropped.push_back({engine::Ref<Pickup>(&drop), drop.Life()});
  }
  if (count == 0) co_return;
  // Counted from the last spawn, so the whole burst becomes takeable together and earlier drops
  // wait a few frames longer.
  co_await engine::WaitSeconds{JUMP_TIME};
  for (const Dropped& dropped : lease.Burst()->dropped) {
    // One that vanished and came back from the pool as another pick-up is left alone.
    Pickup* pickup = dropped.pickup.Get();
    if (pickup && pickup->Life() == dropped.life && pickup->Object().IsOn()) pickup->SetTakeable(true);
  }
}

void ItemManager::Despawn(Pickup& pickup) {
  // An item that is already off is left alone, so it is not handed back twice.
  if (!pickup.Object().IsOn()) return;
  // If the pool does not take the object back, the scene destroys it, so it leaves the field
  // either way.
  if (!engine::ObjectPool::Of(GetEngine()).Despawn(pickup.Object())) GetScene().Destroy(pickup.Object());
}

void ItemManager::DestroyItem(Item& item) {
  // Dropped boxes were never listed; for them this removes nothing and the refill count stays the
  // same.
  std::erase(allItem, engine::Ref<Item>(&item));
  Despawn(item);
  // The search keeps each type in the list at most once, which is what limits it to one item on
  // the field.
  if (item.type != ItemType::BoxCoin && std::find(availableType.begin(), availableType.end(), item.type) == availableType.end())
    availableType.push_back(item.type);
}

void ItemManager::DestroyEventItem(EventItem& item) {
  std::erase(allEventItem, engine::Ref<EventItem>(&item));
  Despawn(item);
}

void ItemManager::OnMyTrainCollectEventItem(glm::vec3 itemPos) {
  // Count, sound and display are independent: a missing singleton skips its own step and the
  // others still run.
  if (GameManager* gm = GameManager::I()) ++gm->EventItemNumber;
  if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->collectEventItem);
  if (InGameUI* ui = InGameUI::I()) ui->OnCollectItem(false, itemPos);
}

void ItemManager::DestroyAndStopRefillItem() {
  // Comes first, since a running placement, refill or burst would spawn new items on a later
  // frame.
  StopRoutines();
  engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
  // Walking the children also reaches drops, which are in neither list. Going from the last down
  // keeps the remaining indices valid if a despawn detaches the child.
  for (std::size_t i = Object().ChildCount(); i-- > 0;) {
    engine::SceneObject* child = Object().Child(i);
    // Children that the pool does not own stay where they are.
    if (child && child->IsOn() && pool.Owns(*child)) pool.Despawn(*child);
  }
  allEventItem.clear();
  allItem.clear();
}

void ItemManager::GetAllItemPos(std::vector<glm::vec2>& out) const {
  const engine::SceneObject& self = Object();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    const engine::SceneObject* child = self.Child(i);
    if (!child || !child->IsOnInTree()) continue;
    const glm::vec3 p = child->GetTransform().Position();
    // World z becomes the second component: an item at (3, 0, -2) is appended as (3, -2). A drop
    // in mid-jump reports its current position.
    out.emplace_back(p.x, p.z);
  }
}

void ItemManager::WireSurroundings(MapSurroundings& surroundings) {
  // The callback holds a handle instead of `this`, so if it outlives the manager it appends
  // nothing.
  const engine::Ref<ItemManager> self(this);
  surroundings.ItemsXZ = [self](std::vector<glm::vec2>& out) {
    if (const ItemManager* manager = self.Get()) manager->GetAllItemPos(out);
  };
}
