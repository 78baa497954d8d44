/*
 * Builds the game's own arenas from the layouts and checks them as a player would meet them:
 * distinct sizes, four walls, a camera that is off at first, and free room at the start. A second
 * test casts rays outward from the border cells to show that the walls close the arena without
 * covering a walkable cell.
 */
#include "arena/wall.hpp"
#include "content/arena_layouts.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class ArenaLayoutsTest : public test::EngineFixture {
 protected:
  // Creates and initialises the maps directly and not through MapCreator::Create, which would
  // replace each arena with the next. They therefore all stand in the scene at once, hunting
  // arenas first.
  std::vector<Map*> BuildAll() {
    MapCreator& creator = Scene().CreateObject("MapCreator").Add<MapCreator>();
    FillMapCreator(creator);
    std::vector<Map*> maps;
    for (const auto* list : {&creator.huntingMaps, &creator.endlessMaps})
      for (const auto& tpl : *list) maps.push_back(&Scene().Create(tpl).Init());
    return maps;
  }
  static int Walls(const Map& map) {
    int walls = 0;
    for (std::size_t i = 0; i < map.Object().ChildCount(); ++i) {
      const engine::SceneObject& child = *map.Object().Child(i);
      // rfind with position 0 can match only at the very start, so this is a prefix test. Only
      // direct children of the map are counted.
      if (child.Name().rfind("Wall_", 0) != 0) continue;
      ++walls;
      EXPECT_EQ(child.Layer(), engine::PhysicsWorld::WALL_LAYER) << child.Name();
      EXPECT_NE(child.Find<Wall>(), nullptr) << child.Name();
      EXPECT_NE(child.Find<engine::BoxCollider>(), nullptr) << child.Name();
    }
    return walls;
  }
};

TEST_F(ArenaLayoutsTest, ModesHaveArenasOfTheirOwnSizesAndLayouts) {
  ASSERT_GE(HuntingArenaLayouts().size(), 2u);
  ASSERT_GE(EndlessArenaLayouts().size(), 2u);
  std::set<std::pair<int, int>> sizes;
  std::set<std::size_t> obstacleCounts;
  for (const auto* list : {&HuntingArenaLayouts(), &EndlessArenaLayouts()})
    for (const ArenaLayout& layout : *list) {
      sizes.emplace(layout.halfSize.x, layout.halfSize.y);
      obstacleCounts.insert(layout.obstacles.size());
    }
  // The set drops repeated sizes, so its count reaches the number of layouts only if no two
  // arenas, in either mode, share a size.
  EXPECT_EQ(sizes.size(), HuntingArenaLayouts().size() + EndlessArenaLayouts().size());
  EXPECT_GE(obstacleCounts.size(), 3u);

  std::set<std::string> names;
  for (Map* map : BuildAll()) {
    names.insert(map->Object().Name());
    EXPECT_EQ(Walls(*map), 4) << map->Object().Name();
    ASSERT_TRUE(map->mainCamera) << map->Object().Name();
    EXPECT_FALSE(map->mainCamera->IsActive());  // until the match switches to it
    EXPECT_TRUE(map->mainCamera->Object().GetTransform().IsChildOf(map->GetTransform()));
    // The player starts at the origin with room around it for the near cubes.
    for (int x = -2; x <= 2; ++x)
      for (int y = -2; y <= 2; ++y) EXPECT_TRUE(map->CanMove({x, y})) << map->Object().Name();
    // Asking for 60 shows that the obstacles leave enough cells in the rings; too few would make
    // the sum fall short.
    const StartCubePositions start = map->GetStartGameCubePos(60);
    EXPECT_EQ(start.far.size() + start.near.size(), 60u);
  }
  EXPECT_EQ(names.size(), 4u);
}

TEST_F(ArenaLayoutsTest, WallsEncloseTheWalkableCellsWithoutCoveringAny) {
  const std::vector<Map*> maps = BuildAll();
  RunFrames(1);
  for (std::size_t m = 0; m < maps.size(); ++m) {
    // Side by side the arenas overlap; look at one at a time.
    for (std::size_t other = 0; other < maps.size(); ++other) maps[other]->Object().SetOn(other == m);
    // Gives the switch a frame to take effect before the rays are cast, so that walls of the other
    // arenas are not hit.
    RunFrames(1);
    const Map& map = *maps[m];
    const glm::ivec2 h = map.halfSize;
    // The ray starts at the cell's centre and sees the wall layer only. A cell reaches 0.5 from
    // its centre, so a hit nearer than 0.45 means the wall covers part of the cell, and one beyond
    // `within` means a gap. ASSERT_TRUE leaves only this lambda, so the remaining cells are still
    // checked.
    auto expectWall = [&](glm::ivec2 cell, glm::vec3 outward, float within) {
      const glm::vec3 from = Grid::GridToRealPos(cell);
      const auto hit = engine::PhysicsWorld::Of().Raycast(from, outward, 5.0f, Wall::LAYER_MASK);
      ASSERT_TRUE(hit.has_value()) << map.Object().Name() << " leaks at " << cell.x << ", " << cell.y;
      EXPECT_EQ(hit->object->Name().rfind("Wall_", 0), 0u) << hit->object->Name();
      EXPECT_GE(hit->distance, 0.45f) << map.Object().Name();
      EXPECT_LE(hit->distance, within) << map.Object().Name();
    };
    for (int x = -h.x; x <= h.x; ++x) {
      expectWall({x, h.y}, {0, 0, 1}, 0.55f);
      expectWall({x, -h.y}, {0, 0, -1}, 0.55f);
    }
    for (int y = -h.y; y <= h.y; ++y) {
      expectWall({h.x, y}, {1, 0, 0}, 0.55f);
      expectWall({-h.x, y}, {-1, 0, 0}, 0.55f);
    }
    // Along the diagonal the point where two walls meet is 0.5 * sqrt(2), about 0.71, from the
    // corner cell's centre, hence the wider limit of 0.75. Here corner * h multiplies axis by axis
    // and gives the corner cell.
    for (glm::ivec2 corner : {glm::ivec2{1, 1}, glm::ivec2{-1, 1}, glm::ivec2{-1, -1}, glm::ivec2{1, -1}})
      expectWall(corner * h, glm::normalize(glm::vec3(corner.x, 0, corner.y)), 0.75f);
  }
}

}  // namespace
