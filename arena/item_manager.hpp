#pragma once

#include "arena/event_item.hpp"
#include "arena/item.hpp"
#include "arena/item_type.hpp"
#include "arena/map.hpp"
#include "config/item_setting_sheet.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/routine.hpp"
#include "framework/enum_resource.hpp"
#include "framework/singleton.hpp"
#include "profile/game_mode.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

/// The items of a match. Places them when the match is prepared (`CreateItem(map, mode)`),
/// tops them up every `refreshItemTime` seconds (`RefillItem`), scatters a burst of coin
/// boxes (event items in an Event match) where a train is killed (`OnTrainDie`), and
/// removes them when they are taken or when the match is torn down
/// (`DestroyAndStopRefillItem`).
///
/// The five non-coin types lie on the field at most once each at a time; every further
/// regular item is a coin box. Items dropped by a dying train come on top of `maxItem` and
/// `maxEventItem`, cannot be taken while they jump out, and vanish after `refreshItemTime`
/// seconds of real time unless taken.
///
/// Every item comes from the engine's object pool and goes back to it; spawned items are
/// children of the manager's object. A placement that finds no free cell is skipped with a
/// warning and the refill goes on. Once the match's instances exist (the placement builds
/// them first), taking, refilling and dropping do not allocate. A scene singleton; main
/// thread only.
class ItemManager : public Quilnar::Singleton<ItemManager> {
 public:
  /// Height of a dropped item's jump, world units.
  static constexpr float JUMP_POWER = 1.5f;
  /// Length of the jump, game seconds.
  static constexpr float JUMP_TIME = 0.5f;
  /// Drop bursts that may run at once before the manager makes room for another (that
  /// one allocates): trains rarely die more often than this within a second.
  static constexpr std::size_t WARM_DROP_BURSTS = 8;

  // Authored fields.
  /// The event item.
  engine::Template<EventItem> eventItem;
  /// One template per item type (BoxCoin included), in `ItemType` order.
  Quilnar::EnumResource<ItemType, engine::Template<Item>> items;

  // Run-time fields.
  /// The BoxCoin template, taken from `items` when the manager starts (and again at a
  /// placement if it was not there yet).
  engine::Template<Item> coinItem;
  /// The settings row of the current match (row 0), fetched when placement starts.
  std::shared_ptr<const ItemSettingSheet> setting;
  /// The arena of the current match.
  engine::Ref<::Map> map;
  GameMode mode = GameMode::Hunting;
  /// Types that may still be placed; a type on the field is absent from it.
  std::vector<ItemType> availableType;
  /// Event items placed by placement and refill (not the dropped ones).
  std::vector<engine::Ref<EventItem>> allEventItem;
  /// Regular items placed by placement and refill (not the dropped ones).
  std::vector<engine::Ref<Item>> allItem;

  /// Routine: the match's first placement on `map` for `mode` (the settings row 0, the
  /// type list, `maxItem` regular items one per frame, then in an Event match
  /// `maxEventItem` event items one per frame), then starts `RefillItem` and ends. Start
  /// it on this manager (`StartCreateItem`) so the teardown stops it. Throws (ending the
  /// routine, logged) when the settings have no row 0; a missing template is logged and
  /// nothing is placed.
  engine::Routine CreateItem(engine::Ref<::Map> map, GameMode mode);
  /// Starts `CreateItem(map, mode)` on this manager; the caller may wait on the handle.
  engine::RoutineHandle StartCreateItem(::Map& map, GameMode mode);
  /// Places one regular item at a free cell of the map: a type drawn from
  /// `availableType` (taken off the list only once a cell was found), else a coin box.
  /// Returns it, or nullptr when no cell was free (warned, skipped).
  Item* CreateItem();
  /// Places one event item at a free cell; nullptr when none was free (warned, skipped).
  EventItem* CreateEventItem();
  /// Routine: every `refreshItemTime` seconds of game time, places the regular (and in
  /// an Event match the event) items missing from their targets, one per frame. Endless.
  engine::Routine RefillItem();

  /// A train killed with a drop died at `diePos`: starts `TrainDropItem(diePos)`.
  void OnTrainDie(glm::vec3 diePos);
  /// Routine: the drop burst. `trainDropItemNumber` items (event items in an Event match,
  /// coin boxes otherwise) spawn at `diePos` one per frame and jump to random points of
  /// the walkable cells around it; they become takeable `JUMP_TIME` seconds after the
  /// last spawn and vanish after `refreshItemTime` real seconds unless taken. Nothing
  /// drops when no neighbouring cell is walkable.
  engine::Routine TrainDropItem(glm::vec3 diePos);

  /// A regular item was taken: off `allItem`, back to the pool, and its type (unless
  /// BoxCoin) placeable again.
  void DestroyItem(Item& item);
  /// An event item was taken: off `allEventItem`, back to the pool.
  void DestroyEventItem(EventItem& item);
  /// The player's train collected an event item at `itemPos`: the match's count, the
  /// sound and the display's collect animation.
  void OnMyTrainCollectEventItem(glm::vec3 itemPos);
  /// Teardown: stops placement, refill and drop bursts, returns every item to the pool
  /// (last child first) and clears both lists.
  void DestroyAndStopRefillItem();

  /// Appends to `out` the x–z position of every item lying in the arena (regular, event
  /// and dropped alike, children of this manager that are on), in child order. Does not
  /// allocate when `out` has room.
  void GetAllItemPos(std::vector<glm::vec2>& out) const;
  /// Tells the map's placement rules where the items are (`ItemsXZ`).
  void WireSurroundings(MapSurroundings& surroundings);

 private:
  /// Items a burst remembers, to make them takeable once it has landed.
  struct Dropped {
    engine::Ref<Pickup> pickup;
    std::uint32_t life = 0;
  };
  /// A drop position with its random key.
  struct DropPoint {
    float key = 0.0f;
    int order = 0;
    glm::vec3 pos{0.0f};
  };
  /// The reusable lists of one running burst.
  struct DropBurst {
    std::vector<DropPoint> points;
    std::vector<Dropped> dropped;
    bool busy = false;
  };
  /// Gives a burst's lists back when its routine ends or is stopped.
  class BurstLease {
   public:
    BurstLease(engine::Ref<ItemManager> owner, std::size_t index) : owner(owner), index(index) {}
    BurstLease(const BurstLease&) = delete;
    BurstLease& operator=(const BurstLease&) = delete;
    ~BurstLease();
    DropBurst* Burst() const;

   private:
    engine::Ref<ItemManager> owner;
    std::size_t index;
  };

  template <class T>
  T& Spawn(const engine::Template<T>& tpl, glm::vec3 pos);
  std::size_t TakeBurst(std::size_t pointCapacity);
  void CollectDropPoints(const ::Map& map, glm::vec3 diePos, DropBurst& burst) const;
  void Prewarm();
  void Despawn(Pickup& pickup);
  void PruneLists();
  bool TemplatesReady() const;

 protected:
  void Started() override;

 private:

  std::vector<DropBurst> bursts;
  engine::RoutineHandle refill;
};
