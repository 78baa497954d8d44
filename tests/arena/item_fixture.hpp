#pragma once

#include "arena/item_manager.hpp"
#include "arena/map.hpp"
#include "config/item_setting_sheet.hpp"
#include "content/item_templates.hpp"
#include "tests/match/match_fixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace test {

/// A headless match with an arena of its own size and blocked cells, the item manager with
/// the game's item templates wired to it, and the settings row the manager reads (7 items,
/// 4 event items, a refill every 10 s, 10 items dropped per death).
class ItemFixture : public MatchFixture {
 protected:
  ItemFixture() {
    row->maxItem = 7;
    row->maxEventItem = 4;
    row->refreshItemTime = 10;
    row->trainDropItemNumber = 10;
    items = &Scene().CreateObject("ItemManager").Add<ItemManager>();
    ItemTemplates::Fill(*items);
  }

  /// Builds the arena; the player's train stands for the origin in the placement rules.
  void MakeMap(glm::ivec2 halfSize, std::vector<glm::ivec2> blocked = {}) {
    map = &Scene().CreateObject("Arena").Add<::Map>();
    map->halfSize = halfSize;
    map->arrBlockMovePos = std::move(blocked);
    roster->WireSurroundings(map->surroundings);
    items->WireSurroundings(map->surroundings);
    map->SetSeed(7);
    map->Init();
    gm->Map = map;
  }

  /// Installs the settings row and runs the match's first placement to its end.
  void Place(GameMode mode) {
    ItemSettingSheet::Dictionary sheet;
    sheet.Insert(0, std::make_shared<const ItemSettingSheet>(*row));
    ItemSettingSheet::SetDictionary(std::move(sheet));
    gm->Mode = mode;
    const engine::RoutineHandle placing = items->StartCreateItem(*map, mode);
    for (int frame = 0; frame < 200 && placing.IsRunning(); ++frame) RunFrames(1);
    ASSERT_FALSE(placing.IsRunning());
  }

  /// A standing one-cube train at `pos` whose head is `level`.
  Train& StandingTrain(glm::vec3 pos, int level, bool mine = false) {
    Train& train = Scene().Create(trainTemplate, &roster->Object());
    train.Init(pool->SpawnCube(level, 0, true, pos, glm::quat(1, 0, 0, 0)), 0);
    if (mine)
      roster->MyTrain = &train;
    else
      roster->aiTrains.push_back(&train);
    return train;
  }

  /// Every pick-up lying in the arena (children of the manager that are on).
  std::vector<Pickup*> OnField() const {
    std::vector<Pickup*> out;
    for (std::size_t i = 0; i < items->Object().ChildCount(); ++i)
      if (engine::SceneObject* child = items->Object().Child(i); child && child->IsOn())
        if (Pickup* p = child->Find<Pickup>()) out.push_back(p);
    return out;
  }

  /// The dropped ones: on the field, in neither list.
  std::vector<Pickup*> Dropped() const {
    std::vector<Pickup*> out;
    for (Pickup* p : OnField()) {
      const bool listed =
          std::any_of(items->allItem.begin(), items->allItem.end(), [p](const auto& r) { return r.Get() == p; }) ||
          std::any_of(items->allEventItem.begin(), items->allEventItem.end(),
                      [p](const auto& r) { return r.Get() == p; });
      if (!listed) out.push_back(p);
    }
    return out;
  }

  /// Placed regular items by type.
  std::array<int, ITEM_TYPE_COUNT> TypeCounts() const {
    std::array<int, ITEM_TYPE_COUNT> counts{};
    for (const engine::Ref<Item>& r : items->allItem)
      if (const Item* item = r.Get()) ++counts[static_cast<std::size_t>(item->type)];
    return counts;
  }

  /// Placed regular items of a type that is not BoxCoin.
  int NonCoinOnField() const {
    const auto counts = TypeCounts();
    return static_cast<int>(items->allItem.size()) - counts[static_cast<std::size_t>(ItemType::BoxCoin)];
  }

  Item* FindPlaced(ItemType type) const {
    for (const engine::Ref<Item>& r : items->allItem)
      if (Item* item = r.Get(); item && item->type == type) return item;
    return nullptr;
  }

  std::shared_ptr<ItemSettingSheet> row = std::make_shared<ItemSettingSheet>();
  ItemManager* items = nullptr;
  ::Map* map = nullptr;
};

}  // namespace test
