#pragma once

#include "arena/map.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object_template.hpp"
#include "profile/game_mode.hpp"

#include <cstdint>
#include <vector>

/// Builds the arena of each match from the authored templates, one list for Survival
/// and one for Hunting and Event, rotating through each list from match to match. The
/// map it builds is a child of the creator's object and lives until the next `Create`.
class MapCreator : public engine::Component {
 public:
  /// Arenas for Survival.
  std::vector<engine::Template<Map>> endlessMaps;
  /// Arenas for Hunting and Event.
  std::vector<engine::Template<Map>> huntingMaps;

  /// Destroys the current map, builds the arena of the match numbered by the profile's
  /// count of started matches (arena index = that count modulo the list's length), seeds
  /// it from the run's seed and that count, `Init`s it and returns it.
  Map& Create(GameMode gameMode);
  /// The same with an explicit match number (the runner's own count, tests). Throws
  /// std::invalid_argument naming the mode when its list is empty; an arena whose
  /// `Init` throws is destroyed and the error passes on (no map is current then).
  Map& Create(GameMode gameMode, std::int64_t matchNumber);

  /// The arena in use; nullptr before the first `Create` or after a failed one.
  Map* Current() const { return current.Get(); }
  /// Surroundings copied into every map this creator builds (the match sets them once).
  MapSurroundings surroundings;

 private:
  engine::Ref<Map> current;
};
