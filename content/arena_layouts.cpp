/*
 * Turns arena layouts, which are plain data on a grid of whole-number cells, into map templates.
 * When a template is built, its root gets a `Map` for the rules and an `ArenaTheme` for the looks;
 * the helpers then add floor, walls, obstacles and camera, and record in the theme the renderers
 * whose materials have an event counterpart. One unit is one cell and cell centres are whole
 * numbers, which is why half units appear throughout the sizes.
 */
#include "content/arena_layouts.hpp"

#include "arena/self_rotate.hpp"
#include "content/arena_theme.hpp"
#include "content/art_canvas.hpp"
#include "arena/wall.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace {

// A text that cannot be parsed gives white instead of an error, so a mistyped colour shows up only
// on screen.
engine::Color Hex(std::string_view text) { return engine::ParseColor(text).value_or(engine::WHITE); }

// Each call makes a new material. Objects share a look only when they are handed the same pointer.
std::shared_ptr<engine::Material> Paint(const std::string& name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainColor(color);
  return material;
}

// An amount of 0 keeps the colour and 1 gives white. Alpha is mixed along with the other channels.
engine::Color Lighter(const engine::Color& c, float amount) { return glm::mix(c, engine::WHITE, amount); }

// One floor cell: the pastel colour, a faint border and a softer inner square, so the
// floor reads as a grid without fighting the cubes.
std::shared_ptr<engine::Texture> PaintFloorCell(const std::string& name, const engine::Color& floor) {
  constexpr int PIXELS = 64;
  ArtCanvas canvas(PIXELS, PIXELS, floor);
  const engine::Color line = glm::mix(floor, engine::Color(0.2f, 0.2f, 0.3f, 1.0f), 0.09f);
  canvas.Paint([](glm::vec2 p) { return -art::Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.06f); }, line);
  engine::Color inner = Lighter(floor, 0.10f);
  inner.a = 0.5f;
  // Covers 0.2 to 0.8 of the cell each way. Its alpha of 0.5 halves the lightening, to about 5
  // percent.
  canvas.Paint([](glm::vec2 p) { return art::Box(p, {0.5f, 0.5f}, {0.30f, 0.30f}, 0.08f); }, inner);
  return canvas.ToTexture(name);
}

// Half the side of the surrounding land, which is thus 160 units square. It has to stay well
// beyond the largest arena and its walls, or the land's edge comes into view.
constexpr float SURROUNDINGS_HALF = 80.0f;

engine::Color Surroundings(const engine::Color& wall, const engine::Color& floor) {
  return glm::mix(wall, floor, 0.55f);
}

// A flat floor of `half` (x, z) half-sizes whose texture repeats once per cell: cell
// centres are whole numbers, so the picture's borders fall between cells.
std::shared_ptr<engine::Mesh> FloorMesh(glm::vec2 half) {
  // Half a unit is added so that a cell maps to one whole picture: the cell at x = 3 reaches from
  // 2.5 to 3.5 and gets u from 3 to 4. The texture has to repeat for this to work.
  auto corner = [](float x, float z) {
    return engine::Vertex{{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}, {x + 0.5f, z + 0.5f}};
  };
  // The corner order makes both triangles face up, in agreement with the normals. Reversing it
  // would turn the floor's front side down.
  std::vector<engine::Vertex> v{corner(-half.x, -half.y), corner(-half.x, half.y), corner(half.x, half.y),
                                corner(half.x, -half.y)};
  return std::make_shared<engine::Mesh>("Floor", std::move(v), std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

// A box of `size` centred at `centre` (world units, y up from the floor).
engine::SceneObject& AddBox(engine::SceneObject& parent, const std::string& name, glm::vec3 centre, glm::vec3 size,
                            const std::shared_ptr<engine::Material>& material, bool solid,
                            const std::shared_ptr<const engine::Mesh>& mesh = engine::Mesh::Cube()) {
  // The size is applied as the object's scale, so the mesh has to be one unit across, and children
  // such as the wall caps are measured in fractions of the box.
  engine::SceneObject& box = parent.GetScene().CreateObject(name, &parent);
  box.GetTransform().SetLocalPosition(centre);
  box.GetTransform().SetLocalScale(size);
  box.Add<engine::MeshRenderer>(mesh, material);
  // Solid boxes get the wall layer, a collider and the `Wall` component together. Others, such as
  // the spinners, are only drawn.
  if (solid) {
    box.SetLayer(engine::PhysicsWorld::WALL_LAYER);
    box.Add<engine::BoxCollider>();
    box.Add<Wall>();
  }
  return box;
}

// The wall's rounded top: a flattened cylinder along its length, lighter than its sides.
// In the wall's own (scaled) units, so it spans the wall whatever its length.
engine::MeshRenderer& AddCap(engine::SceneObject& wall, bool alongX, const std::shared_ptr<engine::Material>& material) {
  static constexpr float RISE = 0.36f;  // of the wall's thickness
  engine::SceneObject& cap = wall.GetScene().CreateObject("Top", &wall);
  // Half a unit up in the scaled box is its top face, so half of the cap is sunk in the wall.
  cap.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  // The cylinder stands along y, so it is laid down along x or z. Right angles keep the wall's
  // unequal scale from skewing it.
  cap.GetTransform().SetLocalAngles(alongX ? glm::vec3(0.0f, 0.0f, 90.0f) : glm::vec3(90.0f, 0.0f, 0.0f));
  // The flattened axis is the one that points up after the turn: local x when the cap lies along
  // x, local z when it lies along z.
  cap.GetTransform().SetLocalScale(alongX ? glm::vec3(RISE, 1.0f, 1.0f) : glm::vec3(1.0f, 1.0f, RISE));
  return cap.Add<engine::MeshRenderer>(engine::Mesh::Cylinder(32), material);
}

void AddWalls(engine::SceneObject& root, const ArenaLayout& layout, ArenaTheme& theme) {
  // The walkable cells reach half a unit past the outermost cell centres; each wall's
  // inner face lies there, and the two long sides run past the corners.
  const float innerX = static_cast<float>(layout.halfSize.x) + 0.5f;
  // For Meadow, with half-sizes 12 and 16, the inner faces lie at 12.5 and 16.5, exactly on the
  // outer edge of the last cells.
  const float innerZ = static_cast<float>(layout.halfSize.y) + 0.5f;
  const float midX = innerX + WALL_THICKNESS / 2;
  const float midZ = innerZ + WALL_THICKNESS / 2;
  // Both spans add a wall thickness at each end, so the four boxes overlap in the corners and
  // leave no gap.
  const float spanX = 2 * (innerX + WALL_THICKNESS);
  const float spanZ = 2 * (innerZ + WALL_THICKNESS);
  const float y = WALL_HEIGHT / 2;
  auto material = Paint(std::string(layout.name) + "_Wall", layout.wallColor);
  auto cap = Paint(std::string(layout.name) + "_WallTop", Lighter(layout.wallColor, 0.25f));
  const struct {
    const char* name;
    glm::vec3 centre, size;
    bool alongX;
  } sides[] = {{"Wall_North", {0, y, midZ}, {spanX, WALL_HEIGHT, WALL_THICKNESS}, true},
               {"Wall_South", {0, y, -midZ}, {spanX, WALL_HEIGHT, WALL_THICKNESS}, true},
               {"Wall_East", {midX, y, 0}, {WALL_THICKNESS, WALL_HEIGHT, spanZ}, false},
               {"Wall_West", {-midX, y, 0}, {WALL_THICKNESS, WALL_HEIGHT, spanZ}, false}};
  for (const auto& side : sides) {
    engine::SceneObject& wall = AddBox(root, side.name, side.centre, side.size, material, true);
    // Walls and caps are appended in step, so the same index in both lists means the same side.
    theme.walls.emplace_back(wall.Find<engine::MeshRenderer>());
    theme.caps.emplace_back(&AddCap(wall, side.alongX, cap));
  }
}

// The event's own colours for any arena: a rosy floor and berry walls.
struct EventLooks {
  std::shared_ptr<engine::Material> floor, wall, cap, obstacle, surroundings;
};
const engine::Color EVENT_BACKDROP{0.85f, 0.55f, 0.72f, 1.0f};
// The floor's colour lives in its picture, so that material keeps its default main colour, while
// the other four are plain colours.
EventLooks PaintEventLooks(const ArenaLayout& layout) {
  const engine::Color floor = Hex("#FADCEB");
  const engine::Color wall = Hex("#C2418A");
  EventLooks looks{std::make_shared<engine::Material>(std::string(layout.name) + "_EventFloor"),
                   Paint(std::string(layout.name) + "_EventWall", wall),
                   Paint(std::string(layout.name) + "_EventWallTop", Lighter(wall, 0.25f)),
                   Paint(std::string(layout.name) + "_EventObstacle", Hex("#E57BB8")),
                   Paint(std::string(layout.name) + "_EventSurroundings", Surroundings(wall, floor))};
  looks.floor->SetMainTexture(PaintFloorCell(std::string(layout.name) + "_EventFloorCell", floor));
  return looks;
}

void AddObstacles(engine::SceneObject& root, Map& map, const ArenaLayout& layout, ArenaTheme& theme) {
  auto material = Paint(std::string(layout.name) + "_Obstacle", layout.obstacleColor);
  const std::shared_ptr<const engine::Mesh> chunky = engine::Mesh::RoundedCube(0.14f, 3);
  int index = 0;
  // Bounds are inclusive cells, with `y` standing for z. A box from (-7, 6) to (-6, 7) blocks four
  // cells. Each `min` must not exceed its `max`, or no cell is blocked, and overlapping boxes
  // would list a cell twice.
  for (const ObstacleBox& box : layout.obstacles) {
    for (int x = box.min.x; x <= box.max.x; ++x)
      for (int z = box.min.y; z <= box.max.y; ++z) map.arrBlockMovePos.emplace_back(x, z);
    const glm::vec2 lo(box.min);
    const glm::vec2 hi(box.max);
    const glm::vec2 centre = (lo + hi) / 2.0f;
    // The bounds are cell centres, so one unit is added to cover the outer half cells. Cells -7 to
    // -6 give a size of 2 centred at -6.5, which matches the blocked cells.
    const glm::vec2 size = hi - lo + glm::vec2(1.0f);
    engine::SceneObject& block = AddBox(root, "Obstacle_" + std::to_string(index++), {centre.x, WALL_HEIGHT / 2, centre.y},
                                        {size.x, WALL_HEIGHT, size.y}, material, true, chunky);
    theme.obstacles.emplace_back(block.Find<engine::MeshRenderer>());
  }
}

void AddScenery(engine::SceneObject& root, const ArenaLayout& layout, ArenaTheme& theme) {
  // Reaches to the outer faces of the walls, so the floor runs on beneath them: 25 by 33 for
  // Meadow, plus two wall thicknesses each way.
  const glm::vec2 full = glm::vec2(layout.halfSize) * 2.0f + glm::vec2(1.0f + 2 * WALL_THICKNESS);
  auto floor = std::make_shared<engine::Material>(std::string(layout.name) + "_Floor");
  floor->SetMainTexture(PaintFloorCell(std::string(layout.name) + "_FloorCell", layout.floorColor));
  engine::SceneObject& ground = root.GetScene().CreateObject("Floor", &root);
  theme.floor = &ground.Add<engine::MeshRenderer>(FloorMesh(full * 0.5f), floor);
  // The land round the arena, a shade between its walls and floor, so the camera never
  // looks past the walls into nothing.
  engine::SceneObject& land = root.GetScene().CreateObject("Surroundings", &root);
  // Lies slightly below the arena floor, because two flat surfaces at the same height would
  // flicker where they overlap.
  land.GetTransform().SetLocalPosition({0.0f, -0.02f, 0.0f});
  theme.surroundings = &land.Add<engine::MeshRenderer>(
      FloorMesh(glm::vec2(SURROUNDINGS_HALF)), Paint(std::string(layout.name) + "_Surroundings", Surroundings(layout.wallColor, layout.floorColor)));
  auto material = Paint(std::string(layout.name) + "_Spinner", layout.obstacleColor);
  int index = 0;
  for (const SpinnerLook& spinner : layout.spinners) {
    engine::SceneObject& object = AddBox(root, "Spinner_" + std::to_string(index++), spinner.position,
                                         glm::vec3(spinner.size), material, false);
    object.Add<SelfRotate>(spinner.velocity);
  }
}

engine::Camera& AddCamera(engine::SceneObject& root, const ArenaLayout& layout) {
  engine::SceneObject& object = root.GetScene().CreateObject("GameCamera", &root);
  object.GetTransform().SetLocalPosition(layout.cameraPosition);
  // Must follow the position, since the direction to the target is worked out from where the
  // camera stands.
  object.GetTransform().LookAt(layout.cameraTarget);
  engine::Camera& camera = object.Add<engine::Camera>();
  camera.SetFieldOfView(layout.fieldOfView);
  camera.SetBackdropColor(glm::mix(layout.wallColor, layout.floorColor, 0.5f));
  camera.SetOn(false);  // the match switches to it
  return camera;
}

std::vector<engine::Template<Map>> Templates(const std::vector<ArenaLayout>& layouts) {
  std::vector<engine::Template<Map>> templates;
  for (const ArenaLayout& layout : layouts) templates.push_back(ArenaTemplate(layout));
  return templates;
}

}  // namespace

engine::Template<Map> ArenaTemplate(const ArenaLayout& layout) {
  // Event materials are painted once per template and shared by the maps built from it, while the
  // ordinary ones are painted anew in each build. The layout is captured as a copy, so the builder
  // does not depend on the caller's reference.
  const EventLooks event = PaintEventLooks(layout);
  return engine::Template<Map>(std::string(layout.name), [layout, event](engine::SceneObject& root) -> Map& {
    Map& map = root.Add<Map>();
    map.halfSize = layout.halfSize;
    // The theme has to exist before the helpers run, because they store their renderers in it.
    ArenaTheme& theme = root.Add<ArenaTheme>();
    AddScenery(root, layout, theme);
    AddWalls(root, layout, theme);
    theme.eventFloor = event.floor;
    theme.eventWall = event.wall;
    theme.eventCap = event.cap;
    theme.eventObstacle = event.obstacle;
    theme.eventSurroundings = event.surroundings;
    theme.backdrop = Surroundings(layout.wallColor, layout.floorColor);
    theme.eventBackdrop = EVENT_BACKDROP;
    AddObstacles(root, map, layout, theme);
    map.mainCamera = &AddCamera(root, layout);
    theme.camera = map.mainCamera.Get();
    return map;
  });
}

// The list is made on the first call and the reference stays valid afterwards. Entries are
// positional, so they must follow the field order of `ArenaLayout`. The L-shaped obstacles in
// Crossroads are two boxes that meet without sharing a cell, and the spinners stand outside the
// playing field.
const std::vector<ArenaLayout>& HuntingArenaLayouts() {
  static const std::vector<ArenaLayout> layouts{
      ArenaLayout{"Meadow",
                  {12, 16},
                  {{{-7, 6}, {-6, 7}}, {{6, 6}, {7, 7}}, {{-7, -8}, {-6, -7}}, {{6, -8}, {7, -7}}, {{-2, 12}, {2, 12}}},
                  {0.0f, 19.0f, -11.0f},
                  {0.0f, 0.0f, 1.5f},
                  60.0f,
                  Hex("#CDEBB0"),
                  Hex("#5E9C52"),
                  Hex("#7DB86A"),
                  {{{16.0f, 0.5f, 19.0f}, {0, 30, 0}, 2.0f}, {{-16.0f, 0.5f, -19.0f}, {0, -45, 0}, 1.5f}}},
      ArenaLayout{"Crossroads",
                  {15, 15},
                  {{{-11, -11}, {-7, -11}}, {{-11, -10}, {-11, -7}}, {{7, 11}, {11, 11}}, {{11, 7}, {11, 10}},
                   {{-1, 8}, {1, 9}}, {{-1, -9}, {1, -8}}, {{8, -1}, {9, 1}}, {{-9, -1}, {-8, 1}}},
                  {0.0f, 21.0f, -12.0f},
                  {0.0f, 0.0f, 2.0f},
                  58.0f,
                  Hex("#CFE3F3"),
                  Hex("#4C74A8"),
                  Hex("#6E95C8"),
                  {{{19.0f, 0.5f, 19.0f}, {0, 60, 0}, 2.5f}}},
  };
  return layouts;
}

// Posts of a single cell have equal corners: (-5, -5) twice blocks one cell and makes a block one
// unit square. A new obstacle should lie within the half-sizes, here 14 by 18 for Plaza.
const std::vector<ArenaLayout>& EndlessArenaLayouts() {
  static const std::vector<ArenaLayout> layouts{
      ArenaLayout{"Plaza",
                  {14, 18},
                  {{{-5, -5}, {-5, -5}}, {{5, -5}, {5, -5}}, {{-5, 5}, {-5, 5}}, {{5, 5}, {5, 5}},
                   {{0, 10}, {0, 10}}, {{0, -10}, {0, -10}}, {{-9, 0}, {-9, 0}}, {{9, 0}, {9, 0}},
                   {{-10, 13}, {-9, 14}}, {{9, 13}, {10, 14}}, {{-10, -14}, {-9, -13}}, {{9, -14}, {10, -13}}},
                  {0.0f, 20.0f, -12.0f},
                  {0.0f, 0.0f, 1.5f},
                  60.0f,
                  Hex("#FCE3C6"),
                  Hex("#D9774A"),
                  Hex("#EE9A62"),
                  {{{18.0f, 0.5f, 0.0f}, {0, 40, 0}, 2.0f}, {{-18.0f, 0.5f, 0.0f}, {20, 40, 0}, 2.0f}}},
      ArenaLayout{"Fortress",
                  {18, 22},
                  {{{-12, 6}, {-4, 6}}, {{4, -6}, {12, -6}}, {{-3, 14}, {3, 15}}, {{-3, -15}, {3, -14}},
                   {{13, 10}, {14, 13}}, {{-14, -13}, {-13, -10}}},
                  {0.0f, 23.0f, -13.0f},
                  {0.0f, 0.0f, 2.0f},
                  62.0f,
                  Hex("#E2DAF2"),
                  Hex("#6D5BA8"),
                  Hex("#9280C9"),
                  {{{22.0f, 0.5f, 26.0f}, {0, 25, 0}, 3.0f}, {{-22.0f, 0.5f, 26.0f}, {0, -25, 0}, 3.0f}}},
  };
  return layouts;
}

// Replaces both lists. The event looks of all the arenas are painted during this call, but the
// maps themselves are built only when their templates are used.
void FillMapCreator(MapCreator& creator) {
  creator.huntingMaps = Templates(HuntingArenaLayouts());
  creator.endlessMaps = Templates(EndlessArenaLayouts());
}
