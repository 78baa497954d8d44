/*
 * Turns an authored arena into a walkable matrix and a shuffled list of free cells, then hands out
 * world positions from that list. A Try call runs its Take counterpart, which walks the shared
 * cursor in TakeRandomPos and asks a CheckRange rule about each cell. The rules read current
 * positions through the surroundings callbacks. SetSeed has to come before Init, whose shuffle
 * already draws from the map's generator; offsets inside a cell come from the game's random stream
 * instead.
 */
#include "arena/map.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "match/fu.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// Each step is reversible in wrapping 64-bit arithmetic, so distinct inputs give distinct results;
// adding the constant first keeps zero from staying zero.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string CellText(glm::ivec2 cell) {
  std::string text("(");
  text.append(std::to_string(cell.x)).append(", ").append(std::to_string(cell.y)).append(")");
  return text;
}

float SqrXZ(glm::vec2 a, glm::vec2 b) { return Fu::Pow2(a.x - b.x) + Fu::Pow2(a.y - b.y); }

}  // namespace

bool RandPosSequence::Next(glm::vec3& out) {
  if (remaining <= 0) return false;
  --remaining;
  engine::Random& random = engine::Engine::Current().GameRandom();
  const float dx = random.Range(-0.4f, 0.4f);
  const float dz = random.Range(-0.4f, 0.4f);
  out = center + glm::vec3(dx, 0.0f, dz);
  return true;
}

std::uint64_t Map::MatchSeed(std::uint64_t runSeed, std::int64_t matchNumber) {
  // Mix is one-to-one, so within one run different match numbers give different seeds.
  return Mix(Mix(runSeed) ^ static_cast<std::uint64_t>(matchNumber));
}

void Map::Created() { SetSeed(MatchSeed(GetEngine().GameRandom().SeedValue(), 0)); }

void Map::SetSeed(std::uint64_t seed) { rand.Seed(seed); }

std::string Map::Describe() const { return "arena '" + Object().Name() + "'"; }

void Map::Validate() const {
  if (halfSize.x < 0 || halfSize.y < 0)
    throw std::invalid_argument(Describe() + ": half size " + CellText(halfSize) + " is negative");
  std::set<std::pair<int, int>> seen;
  for (const glm::ivec2 cell : arrBlockMovePos) {
    if (!InRange(cell))
      throw std::invalid_argument(Describe() + ": blocked cell " + CellText(cell) + " lies outside the arena (half size " +
                                  CellText(halfSize) + ")");
    if (!seen.emplace(cell.x, cell.y).second)
      throw std::invalid_argument(Describe() + ": blocked cell " + CellText(cell) + " is listed twice");
  }
}

Map& Map::Init() {
  // Comes first because SetWalkable does no range check, and so that a throw leaves the matrix,
  // the free cells and the cursor as they were.
  Validate();
  width = 2 * halfSize.x + 1;
  height = 2 * halfSize.y + 1;
  matrix.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1);
  for (const glm::ivec2 cell : arrBlockMovePos) SetWalkable(cell.x, cell.y, false);

  arrRandomPos.clear();
  // Validate made the blocked cells distinct and in range, so this is the exact number of free
  // cells: half size (2, 1) with one blocked cell gives 5 * 3 - 1 = 14.
  arrRandomPos.reserve(matrix.size() - arrBlockMovePos.size());
  scratch.reserve(SCRATCH_ROOM);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (matrix[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y)])
        arrRandomPos.emplace_back(x - halfSize.x, y - halfSize.y);
  Shuffle(arrRandomPos);
  rndIdx = 0;
  return *this;
}

glm::vec2 Map::GetMyTrainXZPos() const {
  if (!surroundings.MyTrainXZ) return {0.0f, 0.0f};
  return surroundings.MyTrainXZ().value_or(glm::vec2(0.0f, 0.0f));
}

// `sqrRange` is a squared distance, so 2.25 means 1.5 units, and a point exactly at the range
// counts as clear. Each call overwrites the scratch list, so a source must not start another
// placement check.
bool Map::NearAny(const std::function<void(std::vector<glm::vec2>&)>& source, glm::vec2 p, float sqrRange) const {
  if (!source) return false;
  scratch.clear();
  source(scratch);
  return std::any_of(scratch.begin(), scratch.end(), [&](glm::vec2 q) { return SqrXZ(p, q) < sqrRange; });
}

bool Map::CheckRangeForCube(glm::vec2 p) const { return SqrXZ(p, GetMyTrainXZPos()) > SQR_PLAYER_RANGE_FOR_CUBE; }

bool Map::CheckRangeForTrain(glm::vec2 p) const {
  // The box in front of the player (world axes): an opponent must not appear in view.
  const glm::vec2 my = GetMyTrainXZPos();
  const float dz = p.y - my.y;
  // With the train at (0, 0), (5, 14) is refused, while (6, 14) and (0, -9) pass because the
  // bounds are exclusive. Without a train the box lies around the origin.
  if (std::abs(p.x - my.x) < 6.0f && dz > -9.0f && dz < 15.0f) return false;
  if (NearAny(surroundings.OpponentTrainsXZ, p, SQR_RANGE_FOR_TRAIN)) return false;
  return !NearAny(surroundings.ItemsXZ, p, SQR_RANGE_FOR_TRAIN);
}

bool Map::CheckRangeForItem(glm::vec2 p) const {
  if (NearAny(surroundings.ItemsXZ, p, 9.0f)) return false;
  return SqrXZ(p, GetMyTrainXZPos()) >= 9.0f;
}

glm::vec3 Map::TakeRandomPosForCube() {
  return RandCubePos(TakeRandomPos([this](glm::vec2 p) { return CheckRangeForCube(p); }));
}

glm::vec3 Map::TakeRandomPosForTrain() {
  return TakeRandomPos([this](glm::vec2 p) { return CheckRangeForTrain(p); });
}

glm::vec3 Map::TakeRandomPosForItem() {
  return TakeRandomPos([this](glm::vec2 p) { return CheckRangeForItem(p); });
}

// Turns only an exhausted pass into nullopt; other exceptions reach the caller. The failed pass
// has moved the shared cursor full circle, so the next placement starts from the same cell.
template <class Take>
std::optional<glm::vec3> Map::TryTake(const char* what, Take take) {
  try {
    return take();
  } catch (const NoFreePositionError& error) {
    if (engine::Log::IsEnabled())
      engine::Log::Warning(std::string(error.what()) + ": no free cell for " + what + " in " + Describe() + ", skipped");
    return std::nullopt;
  }
}

std::optional<glm::vec3> Map::TryTakeRandomPosForCube() {
  return TryTake("a cube", [this] { return TakeRandomPosForCube(); });
}

std::optional<glm::vec3> Map::TryTakeRandomPosForTrain() {
  return TryTake("a train", [this] { return TakeRandomPosForTrain(); });
}

std::optional<glm::vec3> Map::TryTakeRandomPosForItem() {
  return TryTake("an item", [this] { return TakeRandomPosForItem(); });
}

glm::vec3 Map::RandCubePos(glm::vec3 pos) const {
  engine::Random& random = GetEngine().GameRandom();
  const float dx = random.Range(-CUBE_RAND_RANGE, CUBE_RAND_RANGE);
  const float dz = random.Range(-CUBE_RAND_RANGE, CUBE_RAND_RANGE);
  return pos + glm::vec3(dx, 0.0f, dz);
}

StartCubePositions Map::GetStartGameCubePos(int number) {
  // A fresh order of the free cells, by one key per cell; the shared cursor stays put.
  std::vector<std::pair<std::uint64_t, std::size_t>> order;
  order.reserve(arrRandomPos.size());
  for (std::size_t i = 0; i < arrRandomPos.size(); ++i) order.emplace_back(rand.Generator()(), i);
  // Equal keys keep their index order, so a seed gives one order whatever the library's sort.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  StartCubePositions result;
  const std::size_t wanted = number > 0 ? static_cast<std::size_t>(number) : 0;
  // Leaves room for three near cubes: 10 allows 7 far and 3 near, while 2 allows no far cube and
  // takes both near. Fewer come back when suitable cells run out.
  const std::size_t farLimit = number > 3 ? static_cast<std::size_t>(number - 3) : 0;
  for (const auto& entry : order) {
    if (result.far.size() + result.near.size() >= wanted) break;
    const glm::ivec2 cell = arrRandomPos[entry.second];
    const float d2 = static_cast<float>(cell.x * cell.x + cell.y * cell.y);
    // Squared distance of the cell from the origin, before the offset: (0, 3) gives 9 and is far,
    // (2, 2) gives 8 and is near, (1, 1) gives 2 and is skipped.
    if (d2 >= 9.0f) {
      if (result.far.size() < farLimit) result.far.push_back(RandCubePos(Grid::GridToRealPos(cell)));
    } else if (d2 >= 4.0f) {
      if (result.near.size() <= 2) result.near.push_back(RandCubePos(Grid::GridToRealPos(cell)));
    }
  }
  return result;
}

RandPosSequence Map::GetRandPos(glm::ivec2 gridPos, int number) const {
  return RandPosSequence(Grid::GridToRealPos(gridPos), number);
}
