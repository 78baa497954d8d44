/*
 * Hands out cubes from queues of idle ones, makes new ones when a queue is empty, and takes them
 * back. SpawnCube picks the queue, wakes or makes the cube, places it and lists it in activeCubes;
 * DespawnCube clears it, switches it off, files it by kind and takes it off that list. Filing
 * relies on the level or skin id the cube still carries, so these must stay correct while it is
 * out. Prewarming fills the queues through the same two calls before a match, and the routines at
 * the end lay out and replace the loose cubes over several frames.
 */
#include "match/cube_pool.hpp"

#include "arena/map.hpp"
#include "config/cube_resource.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace {
std::string CubeName(const std::string& prefix, int id) {
  char number[16];
  // The number is padded to four digits, so prefix "BodyCube3" and id 12 give "BodyCube3_0012".
  std::snprintf(number, sizeof number, "%04d", id);
  return prefix + "_" + number;
}

// Room kept in a body's name for a lent body's new one ("BodyCube" + skin + "_" + number).
constexpr std::size_t BODY_NAME_ROOM = 32;
}  // namespace

void CubePool::Created() {
  Singleton<CubePool>::Created();
  if (Object().IsDestroying()) return;
  activeCubes.reserve(4096);
  SeedLevelDraw();
  EnsureQueues();
}

// One value of the game's stream seeds a separate generator, so later level draws do not advance
// the game's stream. The random yaws still do.
void CubePool::SeedLevelDraw() { spawnRandomCubeRnd.Seed(GetEngine().GameRandom().Generator()()); }

// The lists only grow, so queued cubes are kept. Growing can move the queues in memory, so call
// this before taking a reference to a loose or head queue, as SpawnCube does.
void CubePool::EnsureQueues() {
  const CubeResource* resource = CubeResource::I();
  if (!resource) return;
  if (freeCubePool.size() < resource->freeCubes.size()) freeCubePool.resize(resource->freeCubes.size());
  if (headPool.size() < static_cast<std::size_t>(resource->TotalSkin()))
    headPool.resize(static_cast<std::size_t>(resource->TotalSkin()));
}

engine::SceneObject& CubePool::Container(engine::Ref<engine::SceneObject>& slot, const char* name) {
  if (engine::SceneObject* found = slot.Get()) return *found;
  engine::SceneObject& made = GetScene().CreateObject(name, &Object());
  slot = &made;
  return made;
}

template <class T>
T& CubePool::Make(const engine::Template<T>& tpl, CubeQueue<engine::Ref<T>>& queue,
                  engine::Ref<engine::SceneObject>& container, const char* containerName, const std::string& prefix) {
  // The queue takes its room now, so that the cube's later return needs no allocation.
  queue.Expect();
  T& made = GetScene().Create(tpl, &Container(container, containerName));
  made.Object().SetName(CubeName(prefix, CubeMaxId));
  ++CubeMaxId;
  if constexpr (std::is_same_v<T, BodyCube>) {
    // The first body made from a template supplies the look that LendBody later copies;
    // try_emplace leaves an existing entry alone.
    bodyLooks.try_emplace(tpl.Id(), made.materials);
    made.Object().ReserveName(BODY_NAME_ROOM);
  }
  return made;
}

namespace {
// The first queued cube still alive, woken up as a loose cube; nullptr when none.
template <class T>
T* TakeQueued(CubeQueue<engine::Ref<T>>& queue) {
  while (!queue.Empty()) {
    T* cube = queue.Dequeue().Get();
    // A reference whose cube no longer exists is dropped, and the search goes on with the next
    // one.
    if (!cube) continue;
    cube->Object().SetOn(true);
    cube->FreeAndReset();
    return cube;
  }
  return nullptr;
}
}  // namespace

Cube& CubePool::SpawnCube(int level, int skinId, bool isHead, const glm::vec3& pos, const glm::quat& rot) {
  CubeResource* resource = CubeResource::I();
  if (!resource) throw std::logic_error("CubePool::SpawnCube: no cube resource is installed");
  EnsureQueues();
  level = std::max(level, 0);
  const CubeSkinInfo* skin = resource->GetSkin(skinId);
  Cube* cube = nullptr;
  if (!skin) {
    if (resource->freeCubes.empty())
      throw std::logic_error("CubePool::SpawnCube: the resource has no loose-cube template");
    // Loose cubes stop at the last template: with 5 templates, a request for level 9 gives a level
    // 4 cube.
    level = std::min(level, static_cast<int>(resource->freeCubes.size()) - 1);
    const auto idx = static_cast<std::size_t>(level);
    cube = TakeQueued(freeCubePool[idx]);
    if (!cube)
      cube = &Make(resource->freeCubes[idx], freeCubePool[idx], freeContainer, "FreeContainer",
                   "Cube" + std::to_string(level));
    skinId = -1;
  } else if (isHead) {
    CubeQueue<engine::Ref<HeadCube>>& heads = headPool[static_cast<std::size_t>(skinId)];
    HeadCube* head = TakeQueued(heads);
    if (!head) head = &Make(skin->headCube, heads, headContainer, "HeadContainer", "HeadCube" + std::to_string(skinId));
    head->PlayAnim(HeadAnim::Run);
    head->SetAnimSpeed(1.0f);
    cube = head;
  } else {
    const engine::Template<BodyCube>& tpl = skin->BodyCube();
    // The key is the template, not the skin, so skins that use the same body template share one
    // queue. The reference stays valid while LendBody works on the map, because an unordered_map
    // does not move its elements when it grows.
    CubeQueue<engine::Ref<BodyCube>>& bodies = bodyPool[tpl.Id()];
    cube = TakeQueued(bodies);
    if (!cube && lendBodies) cube = LendBody(tpl.Id(), skinId);
    if (!cube) cube = &Make(tpl, bodies, bodyContainer, "BodyContainer", "BodyCube" + std::to_string(skinId));
  }
  // The position comes before SetLevel, which takes the cube's travel height from it. A recycled
  // cube would otherwise keep the height of its old place.
  cube->GetTransform().SetPosition(pos);
  cube->GetTransform().SetRotation(rot);
  cube->SetLevel(level);
  cube->skinId = skinId;
  activeCubes.push_back(engine::Ref<Cube>(cube));
  cube->State = CubeState::Normal;
  return *cube;
}

BodyCube* CubePool::LendBody(std::uint64_t target, int skinId) {
  CubeQueue<engine::Ref<BodyCube>>* from = nullptr;
  std::uint64_t fromId = 0;
  for (auto& [id, queue] : bodyPool) {
    if (id == target || queue.Empty()) continue;
    // The fullest queue gives up a body. Equal sizes go to the lower id, so the choice does not
    // depend on the map's iteration order: with 7 idle bodies each under ids 12 and 9, id 9 lends.
    if (!from || queue.Size() > from->Size() || (queue.Size() == from->Size() && id < fromId)) {
      from = &queue;
      fromId = id;
    }
  }
  if (!from) return nullptr;
  BodyCube* body = TakeQueued(*from);
  if (!body) return nullptr;
  // The body changes kind for good: one queue counts it out and the other counts it in, making
  // room for its return. SpawnCube then sets the new skinId, by which Queue files it under the
  // target.
  from->Forget();
  bodyPool[target].Expect();
  if (const auto look = bodyLooks.find(target); look != bodyLooks.end()) body->materials = look->second;
  char name[BODY_NAME_ROOM];
  // The running number survives the change of skin: "BodyCube2_0137" lent to skin 5 becomes
  // "BodyCube5_0137".
  std::snprintf(name, sizeof name, "BodyCube%d_%04d", skinId, CubeNumber(body->Object()));
  body->Object().ReplaceName(name);
  return body;
}

int CubePool::CubeNumber(const engine::SceneObject& object) {
  const std::string& name = object.Name();
  const std::size_t cut = name.rfind('_');
  // The digits after the last underscore are read as a decimal number, so "0137" gives 137; a name
  // without an underscore gives 0.
  return cut == std::string::npos ? 0 : std::atoi(name.c_str() + cut + 1);
}

void CubePool::Prewarm(int level, int skinId, bool isHead, int count) {
  const CubeResource* resource = CubeResource::I();
  if (!resource || count <= 0) return;
  // Readying a skin makes its own bodies: none are lent from other skins meanwhile.
  const bool lending = lendBodies;
  // The old setting is put back at the end, so prewarming during a match does not switch lending
  // off.
  lendBodies = false;
  // Taking `count` (the queued ones first, then new ones) and handing them all back
  // leaves at least `count` in the queue.
  std::vector<Cube*> taken;
  taken.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) taken.push_back(&SpawnCube(level, skinId, isHead, {}, {}));
  // The cubes taken sit at the end of activeCubes, so returning them in reverse erases from the
  // back and shifts no other entries.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) DespawnCube(**it);
  lendBodies = lending;
}

void CubePool::PrewarmLoose(int level, int total) {
  int inPlay = 0;
  for (const engine::Ref<Cube>& ref : activeCubes)
    if (const Cube* c = ref.Get(); c && c->Level == level && dynamic_cast<const FreeCube*>(c)) ++inPlay;
  // With a total of 100 and 30 in play, 70 idle ones are asked for. If enough are in play already,
  // the count is zero or negative and Prewarm does nothing.
  Prewarm(level, -1, false, total - inPlay);
}

int CubePool::LowestDrawnLevel() const {
  const GameManager* gm = GameManager::I();
  // The settings count exponents from 1 while levels start at 0, so a minimum of 3 (the value 8)
  // is level 2.
  return gm && gm->Setting ? std::max(gm->Setting->freeCubeLevelMin - 1, 0) : 0;
}

int CubePool::HighestDrawnLevel() const {
  const GameManager* gm = GameManager::I();
  return gm && gm->Setting ? std::max(gm->Setting->freeCubeLevelMax - 1, LowestDrawnLevel()) : 0;
}

void CubePool::PrewarmForMatch(const std::vector<int>& skinsInPlay, int spareHeads) {
  spareHeads = std::max(spareHeads, SPARE_HEADS);
  CubeResource* resource = CubeResource::I();
  if (!resource) return;
  for (int level = 0; level <= MATCH_PREPARED_LEVEL; ++level) resource->GetNumberMaterial(level);
  const int skins = resource->TotalSkin();
  std::vector<int> trains(static_cast<std::size_t>(std::max(skins, 0)), 0);
  for (int skin : skinsInPlay)
    if (skin >= 0 && skin < skins) ++trains[static_cast<std::size_t>(skin)];
  // Skins without a body of their own share one queue: their needs add up.
  std::unordered_map<std::uint64_t, int> bodies;
  for (int skin = 0; skin < skins; ++skin) {
    const int inPlay = trains[static_cast<std::size_t>(skin)];
    Prewarm(0, skin, true, inPlay + spareHeads);
    const std::uint64_t body = resource->GetSkin(skin)->BodyCube().Id();
    // Prewarm fills up to a total, so the running sum is passed for a shared queue. If one skin
    // has two trains and the next has none, the queue is filled to 96 and then to 112.
    bodies[body] += inPlay > 0 ? inPlay * BODIES_PER_TRAIN : BODIES_PER_SPARE_SKIN;
    Prewarm(0, skin, false, bodies[body]);
  }
  // A body lent to another skin joins that skin's queue: every queue has room for all.
  std::size_t allBodies = 0;
  for (const auto& [id, queue] : bodyPool) allBodies += queue.Owned();
  for (auto& [id, queue] : bodyPool) queue.Reserve(allBodies);
  lendBodies = true;
}

void CubePool::DespawnCube(Cube& cube) {
  if (cube.State == CubeState::InPool) {
    // Queued twice, a cube would be handed out to two owners at once.
    if (engine::Log::IsEnabled())
      engine::Log::Warning("DespawnCube " + cube.Object().Name() + " is already in the pool");
    return;
  }
  cube.train.Reset();
  cube.isTargetOf.Reset();
  // The state is set before the animations are killed, so an insert's end callback that finds
  // InPool leaves it alone.
  cube.State = CubeState::InPool;
  if (engine::Collider* c = cube.collider.Get()) c->SetContactGroup(0);
  const int killed = engine::TweenSystem::Of(GetEngine()).KillAllOf(cube.Object(), false);
  if (killed > 0 && engine::Log::IsEnabled())
    engine::Log::Info("DespawnCube " + cube.Object().Name() + " kill " + std::to_string(killed) + " tween");
  cube.Object().SetOn(false);
  if (!Queue(cube)) engine::Log::Error("Type mismatch");
  // Erasing one entry in place keeps the others in the order they were taken, at the cost of a
  // search through the list.
  const auto it = std::find(activeCubes.begin(), activeCubes.end(), engine::Ref<Cube>(&cube));
  if (it != activeCubes.end()) activeCubes.erase(it);
}

bool CubePool::Queue(Cube& cube) {
  EnsureQueues();
  // The level picks the queue again on return, which is why ChangeCubeLevel refuses loose plain
  // cubes: a changed level would file the cube under another template.
  if (auto* free = dynamic_cast<FreeCube*>(&cube); free && !freeCubePool.empty()) {
    const int last = static_cast<int>(freeCubePool.size()) - 1;
    freeCubePool[static_cast<std::size_t>(std::clamp(free->Level, 0, last))].Enqueue(engine::Ref<FreeCube>(free));
    return true;
  }
  if (auto* head = dynamic_cast<HeadCube*>(&cube)) {
    if (head->skinId < 0 || static_cast<std::size_t>(head->skinId) >= headPool.size()) return false;
    headPool[static_cast<std::size_t>(head->skinId)].Enqueue(engine::Ref<HeadCube>(head));
    return true;
  }
  if (auto* body = dynamic_cast<BodyCube*>(&cube)) {
    const CubeResource* resource = CubeResource::I();
    const CubeSkinInfo* skin = resource ? resource->GetSkin(body->skinId) : nullptr;
    if (!skin) return false;
    bodyPool[skin->BodyCube().Id()].Enqueue(engine::Ref<BodyCube>(body));
    return true;
  }
  return false;
}

Cube& CubePool::ChangeCubeLevel(Cube& cube, int number) {
  if (cube.Level + number < 0) return cube;
  if (dynamic_cast<FreeCube*>(&cube)) {
    engine::Log::Error("Can't change level FreeCube");
    return cube;
  }
  if (cube.State != CubeState::Normal) engine::Log::Error("LevelUp but cube.State != CubeState.Normal");
  // Running animations end before the new level is set. An insert finished afterwards would put
  // the old level's scale back over the new one.
  cube.StopAllAction();
  cube.SetLevel(cube.Level + number);
  if (auto* head = dynamic_cast<HeadCube*>(&cube)) head->CheckStay();
  return cube;
}

int CubePool::LooseCubesCount() const {
  int loose = 0;
  for (const engine::Ref<Cube>& ref : activeCubes)
    if (const Cube* c = ref.Get(); c && !c->train) ++loose;
  return loose;
}

float CubePool::RandomYawDegrees() { return static_cast<float>(GetEngine().GameRandom().Between(0, 359)); }
glm::quat CubePool::RandomYaw() { return engine::QuatFromYaw(RandomYawDegrees()); }

Cube& CubePool::SpawnRandomCube(const glm::vec3& pos) {
  const glm::quat rot = RandomYaw();
  const GameManager* gm = GameManager::I();
  // A positive minimum level fixes the result, and no level is drawn from the random generator in
  // that case.
  const int level = gm && gm->MinCubeLevel > 0 ? gm->MinCubeLevel : RandomGaussianLevel();
  return SpawnCube(level, -1, false, pos, rot);
}

// A normal draw centred between rndMin and rndMax, which is the settings' minimum, folded
// at that centre so that the minimum is the most frequent value and larger ones are rarer.
// The settings count value exponents (1 = the value 2); the result is a cube level.
int CubePool::RandomGaussianLevel() {
  // The limits are read from the settings on the first draw and kept while rndMax is not zero. A
  // minimum of 1 and a maximum of 5 give centre 1, rndMax 6 and rndMin -4, so the centre lies
  // midway.
  if (rndMax == 0) {
    const GameManager* gm = GameManager::I();
    if (!gm || !gm->Setting) {
      engine::Log::Error("CubePool::RandomGaussianLevel: no game settings; level 0");
      return 0;
    }
    rndCenter = gm->Setting->freeCubeLevelMin;
    rndMax = gm->Setting->freeCubeLevelMax + 1;
    rndMin = 2 * rndCenter - gm->Setting->freeCubeLevelMax - 1;
    rndStd = gm->Setting->varianceDistributionFreeCube;
  }
  const double u1 = spawnRandomCubeRnd.NextDouble();
  const double u2 = spawnRandomCubeRnd.NextDouble();
  const double min = rndMin;
  const double max = rndMax;
  // This is the Box-Muller transform: two uniform draws make one normal value, scaled by rndStd
  // and moved to the centre.
  double g = (max - min) / 2.0 + min +
             std::sqrt(-2.0 * std::log(1.0 - u1)) * std::sin(2.0 * glm::pi<double>() * (1.0 - u2)) * rndStd;
  g = std::clamp(g, min, max);
  // The upper limit itself would floor to one value too many, so it is held at rndMax - 1.
  int a = std::min(static_cast<int>(std::floor(g)), rndMax - 1);
  // Values below the centre are mirrored onto those from the centre up. With centre 1, a draw of
  // -0.4 floors to -1 and folds to 2, which is level 1; a draw of 3.7 floors to 3, which is level
  // 2.
  if (a < rndCenter) a = 2 * rndCenter - 1 - a;
  return a - 1;
}

bool CubePool::TakeCubePosition(glm::vec3& out) const {
  const GameManager* gm = GameManager::I();
  Map* map = gm ? gm->Map.Get() : nullptr;
  if (!map) {
    engine::Log::Error("CubePool: no map to place a cube on");
    return false;
  }
  // A full arena skips this one cube (the map warns); the caller goes on with the next.
  const std::optional<glm::vec3> pos = map->TryTakeRandomPosForCube();
  if (!pos) return false;
  // The caller's vector is written on success only.
  out = *pos;
  return true;
}

engine::Routine CubePool::InitStartFreeCube(int number) {
  SeedLevelDraw();
  const GameManager* gm = GameManager::I();
  Map* map = gm ? gm->Map.Get() : nullptr;
  if (!map) {
    engine::Log::Error("CubePool.InitStartFreeCube: no map");
    co_return;
  }
  const StartCubePositions positions = map->GetStartGameCubePos(number);
  for (std::size_t i = 0; i < positions.far.size(); ++i) {
    const int level = RandomGaussianLevel();
    SpawnCube(level, -1, false, positions.far[i], RandomYaw());
    // The pause falls after indices 0, 5, 10 and so on: one cube appears first, then up to five at
    // each resumption.
    if (i % 5 == 0) co_await engine::NextFrame{};
  }
  for (const glm::vec3& pos : positions.near) SpawnCube(0, -1, false, pos, RandomYaw());
}

void CubePool::CreateNewCubeLevel(int maxFreeCube) {
  createNewCubeLevelRoutine.Stop();  // two at once would each fill the arena
  createNewCubeLevelRoutine = StartRoutine(CreateNewCubeLevelRoutine(maxFreeCube));
}

engine::Routine CubePool::CreateNewCubeLevelRoutine(int maxFreeCube) {
  // DespawnCube erases from the list being walked, so the walk runs backwards and checks the index
  // again in case the list has shrunk further. Cubes owned by a train stay.
  for (std::size_t i = activeCubes.size(); i-- > 0;) {
    if (i >= activeCubes.size()) continue;
    if (Cube* c = activeCubes[i].Get(); c && !c->train) DespawnCube(*c);
  }
  for (int i = 0; i < maxFreeCube; ++i) {
    // The match's top-up may have filled the arena meanwhile: only the shortfall is made.
    if (LooseCubesCount() >= maxFreeCube) co_return;
    // A turn without a free position still counts, so the routine ends after at most maxFreeCube
    // turns, possibly with fewer cubes.
    if (glm::vec3 pos; TakeCubePosition(pos)) SpawnRandomCube(pos);
    co_await engine::NextFrame{};
  }
}

void CubePool::DespawnAll() {
  // The replacement is stopped first; left running, it would go on adding cubes to the emptied
  // arena.
  createNewCubeLevelRoutine.Stop();
  lendBodies = false;
  for (std::size_t i = activeCubes.size(); i-- > 0;) {
    if (i >= activeCubes.size()) continue;
    // A live cube is taken off the list by DespawnCube; a reference to a cube that no longer
    // exists is erased here.
    if (Cube* c = activeCubes[i].Get())
      DespawnCube(*c);
    else
      activeCubes.erase(activeCubes.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
