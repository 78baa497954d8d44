#include "content/item_templates.hpp"

#include "arena/self_rotate.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <memory>
#include <string>

namespace {

struct ItemLook {
  engine::Color color{1.0f};
  bool round = false;   // a sphere, else a box
  float size = 0.5f;    // across, world units
};

ItemLook LookOf(ItemType type) {
  switch (type) {
    case ItemType::X2: return {{0.30f, 0.80f, 0.35f, 1.0f}, false, 0.55f};
    case ItemType::Div2: return {{0.90f, 0.25f, 0.25f, 1.0f}, false, 0.55f};
    case ItemType::SpeedUp: return {{1.00f, 0.60f, 0.10f, 1.0f}, true, 0.55f};
    case ItemType::Magnet: return {{0.60f, 0.30f, 0.90f, 1.0f}, true, 0.55f};
    case ItemType::BoxCoin: return {{1.00f, 0.80f, 0.15f, 1.0f}, false, 0.45f};
    case ItemType::Shield: return {{0.25f, 0.80f, 0.95f, 1.0f}, true, 0.6f};
  }
  return {};
}

// The trigger on the root and the spinning model above it.
engine::Collider& BuildPickup(engine::SceneObject& root, const std::shared_ptr<const engine::Mesh>& mesh,
                              const std::shared_ptr<engine::Material>& look, const ItemLook& shape) {
  engine::SphereCollider& trigger = root.Add<engine::SphereCollider>(ItemTemplates::TRIGGER_RADIUS);
  trigger.SetTrigger(true);
  engine::SceneObject& model = root.GetScene().CreateObject("Model", &root);
  model.GetTransform().SetLocalPosition({0.0f, ItemTemplates::MODEL_HEIGHT, 0.0f});
  model.GetTransform().SetLocalScale(glm::vec3(shape.size));
  model.Add<engine::MeshRenderer>(mesh, look);
  model.Add<SelfRotate>(glm::vec3(0.0f, 90.0f, 0.0f));
  return trigger;
}

// One mesh per template, shared by its instances: the pool builds more during play.
std::shared_ptr<const engine::Mesh> MeshOf(const ItemLook& shape) {
  return shape.round ? engine::Mesh::Sphere() : engine::Mesh::Cube();
}

std::shared_ptr<engine::Material> Colored(const std::string& name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainColor(color);
  return material;
}

}  // namespace

engine::Template<Item> ItemTemplates::ItemTemplate(ItemType type) {
  const ItemLook shape = LookOf(type);
  const std::string name = "Item" + std::string(ItemTypeName(type));
  auto look = Colored(name, shape.color);
  return engine::Template<Item>(name, [type, look, shape, mesh = MeshOf(shape)](engine::SceneObject& root) -> Item& {
    engine::Collider& trigger = BuildPickup(root, mesh, look, shape);
    Item& item = root.Add<Item>();
    item.type = type;
    item.collider = &trigger;
    return item;
  });
}

engine::Template<EventItem> ItemTemplates::EventItemTemplate() {
  const ItemLook shape{{0.95f, 0.35f, 0.70f, 1.0f}, true, 0.5f};
  auto look = Colored("EventItem", shape.color);
  return engine::Template<EventItem>("EventItem", [look, shape, mesh = MeshOf(shape)](engine::SceneObject& root) -> EventItem& {
    engine::Collider& trigger = BuildPickup(root, mesh, look, shape);
    EventItem& item = root.Add<EventItem>();
    item.collider = &trigger;
    return item;
  });
}

void ItemTemplates::Fill(ItemManager& manager) {
  manager.items.items.clear();
  for (const ItemType type : Quilnar::EnumValues<ItemType>::values) manager.items.items.push_back(ItemTemplate(type));
  manager.eventItem = EventItemTemplate();
  manager.coinItem = manager.items[ItemType::BoxCoin];
}

void ItemTemplates::Install(ItemManager& manager, MapCreator& creator) {
  Fill(manager);
  manager.WireSurroundings(creator.surroundings);
}
