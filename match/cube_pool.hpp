#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "framework/singleton.hpp"
#include "match/body_cube.hpp"
#include "match/cube.hpp"
#include "match/head_cube.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// First-in-first-out queue over a vector that grows only when it is full. The pool tells
/// it of every cube of its kind it makes (`Expect`), so its room is taken when a cube is
/// made, never when one comes back: returning cubes during a match never reaches the heap.
template <class T>
class CubeQueue {
 public:
  bool Empty() const { return count == 0; }
  std::size_t Size() const { return count; }
  /// Cubes of this kind that exist, queued or not.
  std::size_t Owned() const { return owned; }
  /// One more cube of this kind exists: the queue keeps room for all of them.
  void Expect() {
    ++owned;
    while (owned > items.size()) Grow();
  }
  /// One cube of this kind became one of another kind (a body lent to another skin).
  void Forget() {
    if (owned > 0) --owned;
  }
  /// Room for `total` cubes, taken now, so that cubes joining this kind later stay in it.
  void Reserve(std::size_t total) {
    if (total > items.size()) Resize(total);
  }
  void Enqueue(T value) {
    if (count == items.size()) Grow();
    items[(head + count) % items.size()] = std::move(value);
    ++count;
  }
  T Dequeue() {
    T value = std::move(items[head]);
    items[head] = T();
    head = (head + 1) % items.size();
    --count;
    return value;
  }

 private:
  void Grow() { Resize(items.empty() ? 16 : items.size() * 2); }
  void Resize(std::size_t size) {
    std::vector<T> bigger(size);
    for (std::size_t i = 0; i < count; ++i) bigger[i] = std::move(items[(head + i) % items.size()]);
    items = std::move(bigger);
    head = 0;
  }
  std::vector<T> items;
  std::size_t head = 0;
  std::size_t count = 0;
  std::size_t owned = 0;
};

/// Makes, recycles and counts every cube of a match, and lays out and refills the arena's
/// loose cubes. Idle cubes wait in queues by kind: plain loose cubes by level, heads by
/// skin, bodies by skin template. Cube objects are made once (under the containers) and
/// never destroyed during play. Templates come from the installed `CubeResource`.
/// A scene singleton; main thread only.
class CubePool : public Quilnar::Singleton<CubePool> {
 public:
  /// Parents of newly made cube objects of each kind; made under the pool when not set.
  engine::Ref<engine::SceneObject> freeContainer;
  engine::Ref<engine::SceneObject> headContainer;
  engine::Ref<engine::SceneObject> bodyContainer;
  /// Running number of cube objects made (their names carry it).
  int CubeMaxId = 0;

  /// Every cube out of the queues, in the order taken.
  const std::vector<engine::Ref<Cube>>& ActiveCubes() const { return activeCubes; }
  int ActiveCubesCount() const { return static_cast<int>(activeCubes.size()); }
  /// Active cubes that no train owns.
  int LooseCubesCount() const;

  /// A cube of `level` (at least 0): a plain loose cube when `skinId` names no skin (its
  /// level capped at the last template), else the skin's head or body. Taken from its
  /// queue or made; `Normal`, placed at `pos` / `rot`, and counted active.
  Cube& SpawnCube(int level, int skinId, bool isHead, const glm::vec3& pos, const glm::quat& rot);
  /// Back to its queue: owner and claim cleared, animations killed, object switched off.
  void DespawnCube(Cube& cube);
  /// Raises or lowers a train cube's level in place (heads then re-examine their touches).
  /// Loose plain cubes never change (logged); a change below level 0 is refused.
  Cube& ChangeCubeLevel(Cube& cube, int number);
  /// A loose cube of the match's minimum level, or of a random level, with a random yaw.
  Cube& SpawnRandomCube(const glm::vec3& pos);
  Cube& SpawnBasicCube(int level, const glm::vec3& pos, const glm::quat& rot) {
    return SpawnCube(level, -1, false, pos, rot);
  }
  /// A cube level from a half-normal around the settings' minimum (see the .cpp).
  int RandomGaussianLevel();
  /// Reseeds the level draw from the game's random stream (once per match).
  void SeedLevelDraw();

  /// Makes idle cubes until the queue of that kind (plain cubes of `level` when `skinId`
  /// names no skin, else the skin's heads or bodies) holds at least `count`, so that a
  /// match never makes cube objects while it runs. For loading screens and benchmarks.
  void Prewarm(int level, int skinId, bool isHead, int count);
  /// Makes idle plain cubes of `level` until those in play and those idle are `total`:
  /// a field of `total` loose cubes all of that level then makes no object.
  void PrewarmLoose(int level, int total);
  /// The lowest and highest level `RandomGaussianLevel` can draw.
  int LowestDrawnLevel() const;
  int HighestDrawnLevel() const;
  /// Before a match runs: makes the number materials of every level up to
  /// `MATCH_PREPARED_LEVEL` and fills the head and body queues so that taking cubes never
  /// makes objects during play. `skinsInPlay` (ids, repeats counted as trains) get room for
  /// long trains; every other skin gets a little, for opponents that join later with a new
  /// skin. Each skin also gets `spareHeads` idle heads (at least `SPARE_HEADS`): the
  /// roster's opponent count, as every replacement may draw the same skin while the heads
  /// of the dead lie loose. Draws no random numbers.
  void PrewarmForMatch(const std::vector<int>& skinsInPlay, int spareHeads = SPARE_HEADS);
  /// Highest level whose number material `PrewarmForMatch` makes ahead.
  static constexpr int MATCH_PREPARED_LEVEL = 63;
  /// Idle bodies readied per train of a skin in play, and per skin not (yet) in play.
  static constexpr int BODIES_PER_TRAIN = 48;
  static constexpr int BODIES_PER_SPARE_SKIN = 16;
  /// Idle heads readied per skin beyond its trains in play (a dead train's head lies loose
  /// until eaten, while a replacement of the same skin may need one).
  static constexpr int SPARE_HEADS = 4;
  /// From `PrewarmForMatch` to `DespawnAll`: a skin whose idle bodies have run out takes
  /// an idle body of another skin and gives it its own look, rather than making one.
  bool LendsBodies() const { return lendBodies; }

  /// Routine: the start layout of `number` loose cubes on the match's map.
  engine::Routine InitStartFreeCube(int number);
  /// Replaces every loose cube by `maxFreeCube` new ones, one per frame.
  void CreateNewCubeLevel(int maxFreeCube);
  bool ReplacementRunning() const { return createNewCubeLevelRoutine.IsRunning(); }
  /// Stops the replacement and returns every active cube to its queue.
  void DespawnAll();

  /// A free position for a loose cube from the map; false (logged) when the map has none.
  bool TakeCubePosition(glm::vec3& out) const;

 protected:
  void Created() override;

 private:
  engine::Routine CreateNewCubeLevelRoutine(int maxFreeCube);
  engine::SceneObject& Container(engine::Ref<engine::SceneObject>& slot, const char* name);
  template <class T>
  T& Make(const engine::Template<T>& tpl, CubeQueue<engine::Ref<T>>& queue, engine::Ref<engine::SceneObject>& container,
          const char* containerName, const std::string& prefix);
  float RandomYawDegrees();
  glm::quat RandomYaw();
  void EnsureQueues();
  /// Puts a returned cube in the queue of its kind; false for a kind without a queue.
  bool Queue(Cube& cube);
  /// An idle body of the skin template with the most idle ones (the lowest template id
  /// among equals), given the look and name of `skinId` and counted in `target`'s queue;
  /// nullptr when no other skin has an idle body.
  BodyCube* LendBody(std::uint64_t target, int skinId);
  /// The running number a cube's name ends in.
  static int CubeNumber(const engine::SceneObject& object);

  std::vector<CubeQueue<engine::Ref<FreeCube>>> freeCubePool;
  std::vector<CubeQueue<engine::Ref<HeadCube>>> headPool;
  std::unordered_map<std::uint64_t, CubeQueue<engine::Ref<BodyCube>>> bodyPool;
  /// The tints of each body template, copied from the first body made of it.
  std::unordered_map<std::uint64_t, std::vector<std::shared_ptr<engine::Material>>> bodyLooks;
  bool lendBodies = false;
  std::vector<engine::Ref<Cube>> activeCubes;
  engine::Random spawnRandomCubeRnd;
  int rndCenter = 0;
  int rndMin = 0;
  int rndMax = 0;
  float rndStd = 0.0f;
  engine::RoutineHandle createNewCubeLevelRoutine;
};
