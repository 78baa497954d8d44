#pragma once

#include "arena/event_item.hpp"
#include "arena/item.hpp"
#include "arena/item_manager.hpp"
#include "arena/item_type.hpp"
#include "arena/map_creator.hpp"
#include "engine/core/object_template.hpp"

/// The item templates of the game. Every item is one object: its `Item` (or `EventItem`)
/// on the root with a sphere trigger `TRIGGER_RADIUS` across its middle (no body: it
/// stays where it lies), and the child "Model" floating `MODEL_HEIGHT` above the ground,
/// spinning (`SelfRotate`), in the type's colour and shape.
class ItemTemplates {
 public:
  /// Radius of an item's trigger, world units: a level-0 head (0.44 across) takes an
  /// item it passes within about 0.7 units of, so steering for one is not fiddly.
  static constexpr float TRIGGER_RADIUS = 0.5f;
  static constexpr float MODEL_HEIGHT = 0.45f;

  /// The template of one item type.
  static engine::Template<Item> ItemTemplate(ItemType type);
  /// The event item.
  static engine::Template<EventItem> EventItemTemplate();
  /// Gives the manager one template per type and the event item, and tells the arenas
  /// the creator builds where the items lie (their placement rules keep clear of them).
  static void Install(ItemManager& manager, MapCreator& creator);
  /// Only the templates (tests, scenes without a map creator).
  static void Fill(ItemManager& manager);
};
