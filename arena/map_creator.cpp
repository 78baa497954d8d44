/*
 * Swaps the current arena for the one the match number picks: the old map goes first, then the new
 * one gets its surroundings and seed before Init uses them.
 */
#include "arena/map_creator.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "profile/user_data.hpp"

#include <stdexcept>
#include <string>

Map& MapCreator::Create(GameMode gameMode) { return Create(gameMode, UserData::Cache().startGameCount); }

Map& MapCreator::Create(GameMode gameMode, std::int64_t matchNumber) {
  if (Map* old = current.Get()) GetScene().Destroy(old->Object());
  // Cleared before anything below can throw, so a failed call leaves no current map.
  current = nullptr;

  const auto& list = gameMode == GameMode::Survival ? endlessMaps : huntingMaps;
  if (list.empty())
    throw std::invalid_argument("MapCreator: no arena for the mode " + std::string(GameModeName(gameMode)));
  const auto size = static_cast<std::int64_t>(list.size());
  // The second modulo keeps negative numbers in range: -1 with three arenas gives (-1 + 3) % 3 =
  // 2.
  const auto index = static_cast<std::size_t>(((matchNumber % size) + size) % size);

  Map& map = GetScene().Create(list[index], &Object());
  // An unset callback is not copied, so it cannot erase one the new map already has.
  if (surroundings.MyTrainXZ) map.surroundings.MyTrainXZ = surroundings.MyTrainXZ;
  if (surroundings.OpponentTrainsXZ) map.surroundings.OpponentTrainsXZ = surroundings.OpponentTrainsXZ;
  if (surroundings.ItemsXZ) map.surroundings.ItemsXZ = surroundings.ItemsXZ;
  map.SetSeed(Map::MatchSeed(GetEngine().GameRandom().SeedValue(), matchNumber));
  try {
    map.Init();
  } catch (...) {
    GetScene().Destroy(map.Object());
    throw;
  }
  current = &map;
  return map;
}
