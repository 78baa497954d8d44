#pragma once

#include "arena/map.hpp"
#include "arena/map_creator.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/color.hpp"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

/// A block of blocked cells, corners included, raised as one solid box.
struct ObstacleBox {
  glm::ivec2 min{0, 0};
  glm::ivec2 max{0, 0};
};

/// A piece of spinning scenery outside the walls.
struct SpinnerLook {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f, 30.0f, 0.0f};  ///< degrees per second about its own axes
  float size = 1.0f;
};

/// One authored arena: size, obstacles, its game camera and its colours.
struct ArenaLayout {
  std::string_view name;
  glm::ivec2 halfSize{0, 0};
  std::vector<ObstacleBox> obstacles;
  glm::vec3 cameraPosition{0.0f, 20.0f, -12.0f};
  glm::vec3 cameraTarget{0.0f};
  float fieldOfView = 60.0f;
  engine::Color floorColor{1.0f};
  engine::Color wallColor{1.0f};
  engine::Color obstacleColor{1.0f};
  std::vector<SpinnerLook> spinners;
};

inline constexpr float WALL_THICKNESS = 1.0f;
inline constexpr float WALL_HEIGHT = 1.0f;

/// Arenas of Hunting and Event matches, and of Survival matches. Live for the run.
const std::vector<ArenaLayout>& HuntingArenaLayouts();
const std::vector<ArenaLayout>& EndlessArenaLayouts();

/// The arena's template: a `Map` whose object holds the floor, one wall box per side on
/// the wall layer (one box, since boxes laid end to end catch sliding bodies on their
/// seams), one solid box per obstacle (its cells blocked), the spinners, and the game
/// camera (switched off until the match switches to it) as the map's `mainCamera`.
engine::Template<Map> ArenaTemplate(const ArenaLayout& layout);

/// Gives the creator every authored arena, in catalog order.
void FillMapCreator(MapCreator& creator);
