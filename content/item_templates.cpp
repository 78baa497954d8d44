/*
 * Builds the templates from which item pickups are made and hands them to the item manager. A
 * template's look (materials, meshes, icon) is made once, when the template is, and captured by
 * its builder function; the instances then share it. BuildPickup assembles the parts common to
 * ordinary and event items, and the builder adds the matching component and links it to the
 * trigger. Install fills the manager first and then wires it to the map creator's surroundings.
 */
#include "content/item_templates.hpp"

#include "arena/self_rotate.hpp"
#include "content/item_art.hpp"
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

// A rounded tile that spins, in the item's colour with a lighter face, and the item's
// icon over it, printed upright for the camera.
constexpr float TOKEN_SIZE = 0.74f;
constexpr float TOKEN_THICKNESS = 0.16f;

std::shared_ptr<engine::Material> Colored(const std::string& name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainColor(color);
  return material;
}

// LookOf sets the three materials; the two meshes come from their default initialisers, so each
// look gets its own pair.
struct ItemLook {
  std::shared_ptr<engine::Material> token;
  std::shared_ptr<engine::Material> face;
  std::shared_ptr<engine::Material> icon;
  // One mesh per template, shared by its instances: the pool builds more during play.
  std::shared_ptr<const engine::Mesh> tile = engine::Mesh::RoundedCube(0.3f, 3);
  std::shared_ptr<const engine::Mesh> quad = engine::Mesh::Quad();
};

ItemLook LookOf(const std::string& name, const ItemArt& art) {
  // The face colour moves 35% of the way to white: a channel of 0.2 becomes 0.2 * 0.65 + 0.35 =
  // 0.48.
  ItemLook look{Colored(name, art.token), Colored(name + "_Face", glm::mix(art.token, engine::WHITE, 0.35f)),
                std::make_shared<engine::Material>(name + "_Icon", "number")};
  look.icon->SetMainTexture(art.icon);
  return look;
}

// The trigger on the root and the spinning model above it.
engine::Collider& BuildPickup(engine::SceneObject& root, const ItemLook& look) {
  engine::Scene& scene = root.GetScene();
  engine::SphereCollider& trigger = root.Add<engine::SphereCollider>(ItemTemplates::TRIGGER_RADIUS);
  trigger.SetTrigger(true);
  engine::SceneObject& model = scene.CreateObject("Model", &root);
  model.GetTransform().SetLocalPosition({0.0f, ItemTemplates::MODEL_HEIGHT, 0.0f});
  model.Add<SelfRotate>(glm::vec3(0.0f, 90.0f, 0.0f));
  engine::SceneObject& tile = scene.CreateObject("Token", &model);
  tile.GetTransform().SetLocalScale({TOKEN_SIZE, TOKEN_THICKNESS, TOKEN_SIZE});
  tile.Add<engine::MeshRenderer>(look.tile, look.token).SetBlobShadow(1.0f);
  engine::SceneObject& face = scene.CreateObject("Face", &model);
  // With a mesh one unit high, the face's top lies at 0.0288 + 0.056 = 0.0848, just above the
  // token's 0.08. Equal heights would make the two surfaces flicker through each other.
  face.GetTransform().SetLocalPosition({0.0f, TOKEN_THICKNESS * 0.18f, 0.0f});
  face.GetTransform().SetLocalScale({TOKEN_SIZE * 0.82f, TOKEN_THICKNESS * 0.7f, TOKEN_SIZE * 0.82f});
  face.Add<engine::MeshRenderer>(look.tile, look.face);
  // Parented to the root, not to the model, so the icon does not turn with the tile. Its offset of
  // 0.096 keeps it above the face, and must grow if the face is raised.
  engine::SceneObject& icon = scene.CreateObject("Icon", &root);
  icon.GetTransform().SetLocalPosition({0.0f, ItemTemplates::MODEL_HEIGHT + TOKEN_THICKNESS * 0.6f, 0.0f});
  icon.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
  icon.GetTransform().SetLocalScale(glm::vec3(TOKEN_SIZE * 0.95f));
  icon.Add<engine::MeshRenderer>(look.quad, look.icon);
  return trigger;
}

}  // namespace

engine::Template<Item> ItemTemplates::ItemTemplate(ItemType type) {
  const std::string name = "Item" + std::string(ItemTypeName(type));
  const ItemLook look = LookOf(name, PaintItemArt(type));
  // The look is captured by value, so its shared pointers keep the materials and meshes alive as
  // long as the builder exists.
  return engine::Template<Item>(name, [type, look](engine::SceneObject& root) -> Item& {
    engine::Collider& trigger = BuildPickup(root, look);
    Item& item = root.Add<Item>();
    item.type = type;
    item.collider = &trigger;
    return item;
  });
}

engine::Template<EventItem> ItemTemplates::EventItemTemplate() {
  const ItemLook look = LookOf("EventItem", PaintEventItemArt());
  return engine::Template<EventItem>("EventItem", [look](engine::SceneObject& root) -> EventItem& {
    engine::Collider& trigger = BuildPickup(root, look);
    EventItem& item = root.Add<EventItem>();
    item.collider = &trigger;
    return item;
  });
}

void ItemTemplates::Fill(ItemManager& manager) {
  // Clearing first lets Fill run again without leaving a second set of templates in the list.
  manager.items.items.clear();
  for (const ItemType type : Quilnar::EnumValues<ItemType>::values) manager.items.items.push_back(ItemTemplate(type));
  manager.eventItem = EventItemTemplate();
  // Taken from the list just filled, so this has to follow the loop; the event item stays outside
  // that list.
  manager.coinItem = manager.items[ItemType::BoxCoin];
}

void ItemTemplates::Install(ItemManager& manager, MapCreator& creator) {
  Fill(manager);
  manager.WireSurroundings(creator.surroundings);
}
