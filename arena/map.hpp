#pragma once

#include "arena/grid.hpp"
#include "arena/no_free_position_error.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// What lies in the arena besides its cells, as the placement rules need it. The match
/// fills these in when it builds the map (the roster's trains, the arena's items); any
/// left empty counts as nothing there (no player train, no opponents, no items).
/// Each call must not keep `out`; the map lends the same lists every time so a
/// placement allocates nothing once they have grown.
struct MapSurroundings {
  /// The player's train on the x–z plane; nullopt while there is none.
  std::function<std::optional<glm::vec2>()> MyTrainXZ;
  /// Appends the x–z position of every opponent train in the arena to `out`.
  std::function<void(std::vector<glm::vec2>& out)> OpponentTrainsXZ;
  /// Appends the x–z position of every item lying in the arena to `out`.
  std::function<void(std::vector<glm::vec2>& out)> ItemsXZ;
};

/// World positions for the loose cubes of a new match (`Map::GetStartGameCubePos`).
struct StartCubePositions {
  std::vector<glm::vec3> far;   ///< random-level cubes, at least 3 units from the start
  std::vector<glm::vec3> near;  ///< at most 3 level-0 cubes, 2 to 3 units from the start
};

/// A lazily drawn run of positions around one cell (`Map::GetRandPos`): each position is
/// drawn from the game's random stream when it is taken. Cannot be rewound.
class RandPosSequence {
 public:
  RandPosSequence(glm::vec3 center, int number) : center(center), remaining(number) {}
  /// The next position into `out`; false once `number` positions were taken.
  bool Next(glm::vec3& out);
  int Remaining() const { return remaining > 0 ? remaining : 0; }

 private:
  glm::vec3 center;
  int remaining;
};

/// One arena: its half size, its blocked cells and its own game camera (authored in a
/// template), and, after `Init`, the walkable matrix and the shuffled free cells that
/// every placement of the match draws from. Created and owned by `MapCreator`; lives
/// until the next arena replaces it.
///
/// The shuffles draw from the map's own generator, seeded (`SetSeed`) from the run's
/// seed and the match's number, so a seeded run replays and two matches differ.
/// Main thread only.
class Map : public engine::Component {
 public:
  static constexpr float CUBE_RAND_RANGE = 0.15f;
  static constexpr float SQR_PLAYER_RANGE_FOR_CUBE = 9.0f;
  static constexpr float SQR_RANGE_FOR_TRAIN = 2.25f;

  /// The seed a match's map generator starts from: a mix of the run's seed and the
  /// match's number (never the clock).
  static std::uint64_t MatchSeed(std::uint64_t runSeed, std::int64_t matchNumber);

  // Authored fields.
  /// The arena's game camera (handed to the camera manager when the map is built).
  engine::Ref<engine::Camera> mainCamera;
  /// Cells run from -halfSize.x to +halfSize.x and -halfSize.y to +halfSize.y.
  glm::ivec2 halfSize{0, 0};
  /// Cells trains may not enter; each inside the arena and listed once.
  std::vector<glm::ivec2> arrBlockMovePos;
  /// The player's train, opponents and items, for the placement rules.
  MapSurroundings surroundings;

  /// Seeds the map's generator; call before `Init` (the creator does).
  void SetSeed(std::uint64_t seed);
  std::uint64_t Seed() const { return rand.SeedValue(); }

  /// Builds the matrix and the shuffled free cells; returns this map. Throws
  /// std::invalid_argument naming the arena when its half size is negative or a
  /// blocked cell lies outside it or is listed twice.
  virtual Map& Init();

  /// Walkable flag of cell (x, y); the caller keeps (x, y) in range (`InRange`).
  bool operator()(int x, int y) const { return matrix[Index(x, y)] != 0; }
  void SetWalkable(int x, int y, bool walkable) { matrix[Index(x, y)] = walkable ? 1 : 0; }

  bool InRange(int x, int y) const { return x >= -halfSize.x && x <= halfSize.x && y >= -halfSize.y && y <= halfSize.y; }
  bool InRange(glm::ivec2 v) const { return InRange(v.x, v.y); }
  /// Inside the arena and walkable.
  /// False before `Init`.
  bool CanMove(glm::ivec2 pos) const { return !matrix.empty() && InRange(pos) && (*this)(pos.x, pos.y); }

  int Width() const { return width; }
  int Height() const { return height; }
  /// Every walkable cell once, in shuffled order.
  const std::vector<glm::ivec2>& RandomPositions() const { return arrRandomPos; }
  /// The cursor into `RandomPositions()` shared by every placement of the match.
  int RandomIndex() const { return rndIdx; }

  /// Fisher–Yates from the back with the map's generator.
  template <class T>
  void Shuffle(std::vector<T>& arr) {
    for (std::size_t n = arr.size(); n >= 2; --n) {
      const auto k = static_cast<std::size_t>(rand.Range(0, static_cast<int>(n)));
      std::swap(arr[n - 1], arr[k]);
    }
  }

  /// The world centre of the next free cell, from the shared cursor on, that `checkFu`
  /// accepts (it gets the cell as an x–z point). Tries at most one full pass; throws
  /// `NoFreePositionError` ("NoFreePosition") when none is accepted.
  template <class Check>
  glm::vec3 TakeRandomPos(Check&& checkFu) {
    const std::size_t count = arrRandomPos.size();
    for (std::size_t attempts = 0; attempts < count; ++attempts) {
      const glm::ivec2 cell = arrRandomPos[static_cast<std::size_t>(rndIdx)];
      rndIdx = static_cast<std::size_t>(rndIdx) + 1 >= count ? 0 : rndIdx + 1;
      if (checkFu(glm::vec2(cell))) return Grid::GridToRealPos(cell);
    }
    throw NoFreePositionError();
  }
  /// A free cell at least 3 units from the player's train, jittered (`RandCubePos`).
  glm::vec3 TakeRandomPosForCube();
  /// A free cell clear of the player's view box, opponents and items.
  glm::vec3 TakeRandomPosForTrain();
  /// A free cell at least 3 units from every item and from the player's train.
  glm::vec3 TakeRandomPosForItem();

  /// The same three for a caller that places one thing at a time: nullopt when no cell
  /// is free, with a warning naming the placement and the arena, so the caller skips
  /// just this placement and goes on with the next.
  std::optional<glm::vec3> TryTakeRandomPosForCube();
  std::optional<glm::vec3> TryTakeRandomPosForTrain();
  std::optional<glm::vec3> TryTakeRandomPosForItem();

  bool CheckRangeForCube(glm::vec2 p) const;
  bool CheckRangeForTrain(glm::vec2 p) const;
  bool CheckRangeForItem(glm::vec2 p) const;

  /// `pos` moved by a uniform draw in [-CUBE_RAND_RANGE, CUBE_RAND_RANGE] on x and on z
  /// (game stream).
  glm::vec3 RandCubePos(glm::vec3 pos) const;
  /// Start positions of `number` loose cubes around the player's start at the origin, in
  /// a fresh random order of the free cells (the shared cursor does not move).
  StartCubePositions GetStartGameCubePos(int number);
  /// The player's train on the x–z plane, or (0, 0) while there is none.
  glm::vec2 GetMyTrainXZPos() const;
  /// `number` positions within 0.4 of a cell's centre on x and on z, drawn as taken.
  RandPosSequence GetRandPos(glm::ivec2 gridPos, int number) const;

 protected:
  void Created() override;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x + halfSize.x) * static_cast<std::size_t>(height) +
           static_cast<std::size_t>(y + halfSize.y);
  }
  bool NearAny(const std::function<void(std::vector<glm::vec2>&)>& source, glm::vec2 p, float sqrRange) const;
  template <class Take>
  std::optional<glm::vec3> TryTake(const char* what, Take take);
  void Validate() const;
  std::string Describe() const;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> matrix;  // column by column: x index outer, y index inner
  std::vector<glm::ivec2> arrRandomPos;
  int rndIdx = 0;
  engine::Random rand;
  mutable std::vector<glm::vec2> scratch;  // lent to the surroundings' lists
  static constexpr std::size_t SCRATCH_ROOM = 256;  // more trains or items than play ever has
};
