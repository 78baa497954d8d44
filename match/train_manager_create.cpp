// Creating the trains of a match: identities, opponents, replacements, the player's train.
#include "config/cube_resource.hpp"
#include "config/default_return_kind.hpp"
#include "config/difficulty_level_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/input_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"

#include "engine/pool/object_pool.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace {
// A uniform integer in [lo, hi]; a range upside down draws from [hi, lo].
int Between(int lo, int hi) { return engine::Engine::Current().GameRandom().Between(std::min(lo, hi), std::max(lo, hi)); }
}  // namespace

// Shuffles by giving each row a random key and sorting on it. Run it before CreateAiTrain, which
// reads randomArrPlayerInfo; with that list empty the opponents get no identity. The returned
// reference is to the member itself, so the next call changes what the caller holds.
const std::vector<std::shared_ptr<const InfoPlayerSheet>>& TrainManager::RandomPlayerInfo() {
  engine::Random& random = engine::Engine::Current().GameRandom();
  std::vector<std::pair<float, std::shared_ptr<const InfoPlayerSheet>>> keyed;
  for (const auto& entry : InfoPlayerSheet::GetDictionary()) keyed.emplace_back(random.Range(0.0f, 1.0f), entry.second);
  // Only the key is compared, so a tie keeps the dictionary's order instead of falling back to
  // pointer values, which differ from run to run.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  randomArrPlayerInfo.clear();
  for (auto& [key, row] : keyed) randomArrPlayerInfo.push_back(std::move(row));
  return randomArrPlayerInfo;
}

// Spawns one opponent per frame, which spreads the cost of building trains and their cubes. The
// trains stand still until RunAllAI starts them. totalAI stays set afterwards as the number
// FillAITrain tops the list up to.
engine::Routine TrainManager::InitAITrain() {
  const GameManager* gm = GameManager::I();
  const GameMode mode = gm ? gm->Mode : GameMode::Hunting;
  int difficulty = 1;
  if (mode != GameMode::Survival) difficulty = UserData::Cache().winStreak + HUNTING_DIFFICULTY;
  difficulty = std::max(difficulty, 1);
  const auto row = DifficultyLevelSheet::Get(difficulty, DefaultReturnKind::LastValue);
  engine::Log::Info("InitAITrain difficultyLevel=" + std::to_string(difficulty));
  aiTrains.clear();
  // Without a game manager or its settings the target is zero: this loop does nothing, and
  // FillAITrain adds nobody later.
  totalAI = gm && gm->Setting ? (mode == GameMode::Survival ? gm->Setting->totalAIEndless : gm->Setting->totalAICampaign) : 0;
  for (int i = 0; i < totalAI; ++i) {
    const int head = row ? Between(row->aiStartLevelMin, row->aiStartLevelMax) : 1;
    CreateAiTrain(CreateRandomCubeLevel(head), difficulty);
    co_await engine::NextFrame{};
  }
}

std::vector<int> TrainManager::CreateRandomCubeLevel(int headCubeLevel) const {
  std::vector<int> levels;
  FillRandomCubeLevel(headCubeLevel, levels);
  return levels;
}

// Builds a strictly descending list: the head, then each lower level down to the floor with an
// even chance. A head of 8 with MinCubeLevel 0 has floor 3, so 7 to 3 are drawn and 8, 6, 3 is a
// possible result. No level appears twice, so a new train has no pair to merge. A head at or below
// the floor stands alone.
void TrainManager::FillRandomCubeLevel(int headCubeLevel, std::vector<int>& levels) const {
  const GameManager* gm = GameManager::I();
  const int floor = std::max(headCubeLevel - 5, gm ? gm->MinCubeLevel : 0);
  levels.clear();
  levels.push_back(headCubeLevel);
  engine::Random& random = engine::Engine::Current().GameRandom();
  for (int i = headCubeLevel - 1; i >= floor; --i)
    if (random.Range(0.0f, 1.0f) > 0.5f) levels.push_back(i);
}

// Number 7 with the identity Bob becomes "AITrain7(Bob)", and without an identity "AITrain7()".
// Text beyond the buffer's room is cut off.
void TrainManager::NameOpponent(Train& train, const InfoPlayerSheet* identity) {
  // Built in a fixed buffer and copied into the pooled object's own name: no allocation
  // once the train has carried a name this long.
  std::array<char, OPPONENT_NAME_ROOM> buffer{};
  char* out = buffer.data();
  char* const end = buffer.data() + buffer.size();
  const auto put = [&out, end](std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(end - out));
    out = std::copy_n(text.data(), n, out);
  };
  put("AITrain");
  out = std::to_chars(out, end, aiTrainId).ptr;
  put("(");
  if (identity) put(identity->name);
  put(")");
  train.Object().ReplaceName(std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data())));
}

// The first level becomes the head through Init or the hook, and the rest join through AddCube, so
// arrCubeLevel must have its head first. Without a cube pool the train is still registered, but
// has no cubes. The caller has to start it.
Train& TrainManager::CreateAiTrain(const std::vector<int>& arrCubeLevel, int difficultyLevel) {
  glm::vec3 pos(0.0f);
  if (const GameManager* gm = GameManager::I(); gm && gm->Map) pos = gm->Map->TakeRandomPosForTrain();
  Train& train = engine::ObjectPool::Of(GetEngine()).Spawn(aiTrainTemplate, pos, glm::quat(1, 0, 0, 0), &Object());
  const InfoPlayerSheet* identity = nullptr;
  // The modulo reuses identities once there are more trains than rows: with 10 rows, train 12 gets
  // row 2. The raw pointer is borrowed from the shared pointer in the list.
  if (!randomArrPlayerInfo.empty())
    identity = randomArrPlayerInfo[static_cast<std::size_t>(aiTrainId) % randomArrPlayerInfo.size()].get();
  else if (!warnedNoIdentity) {
    warnedNoIdentity = true;
    engine::Log::Warning("TrainManager.CreateAiTrain: no opponent identities (InfoPlayerSheet empty or not drawn); names stay empty");
  }
  // The name contains aiTrainId, so it has to be set before the counter moves on.
  NameOpponent(train, identity);
  ++aiTrainId;
  const CubeResource* resource = CubeResource::I();
  // One skin is drawn for the whole train. Without a CubeResource the range is 0 to 0.
  const int skin = Between(0, (resource ? resource->TotalSkin() : 1) - 1);
  CubePool* pool = CubePool::I();
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  for (std::size_t i = 0; pool && i < arrCubeLevel.size(); ++i) {
    Cube& cube = pool->SpawnCube(arrCubeLevel[i], skin, i == 0, pos, none);
    if (i > 0) {
      train.AddCube(cube);
    } else if (opponentHooks.Init) {
      // FillAITrain passes half the head level, which is 0 for a head of 1, so the difficulty is
      // raised to at least 1 here.
      opponentHooks.Init(train, cube, skin, std::max(difficultyLevel, 1), identity);
    } else {
      const SpeedUpFxInfo* fx = resource ? resource->RandomFx() : nullptr;
      train.Init(cube, skin, fx ? fx->fx : engine::Template<engine::ParticleEffect>{});
    }
  }
  aiTrains.emplace_back(&train);
  train.OnChangeLevel();
  return train;
}

void TrainManager::StartOpponent(Train& train) {
  if (opponentHooks.Run)
    opponentHooks.Run(train);
  else
    train.ChangeDirect(train.GetTransform().Forward());
}

// The index and the size are checked again on each pass, so the loop stays valid if a Run hook
// adds to the list. Entries whose train is gone are skipped.
void TrainManager::RunAllAI() {
  for (std::size_t i = 0; i < aiTrains.size(); ++i)
    if (Train* t = aiTrains[i].Get()) StartOpponent(*t);
}

// Tops the list up to totalAI around the player's level and starts each new train at once. The
// bigger trains are counted again on every pass, so one just created already counts for the next.
void TrainManager::FillAITrain() {
  const int level = GetMyTrainHeadLevel();
  while (static_cast<int>(aiTrains.size()) < totalAI) {
    int bigger = 0;
    for (const engine::Ref<Train>& t : aiTrains)
      if (const Train* train = t.Get(); train && train->Level() > level) ++bigger;
    int head = 0;
    // While fewer than three trains outrank the player, a player at 10 meets heads of 8 to 12, and
    // one at 40 only 41 or 42. After that the heads are 8 or 9 for a player at 10. At level 1 the
    // last range is 1 to 0, which Between turns round.
    if (bigger < 3)
      head = Between(level < 34 ? std::max(level - 2, 1) : level + 1, level + 2);
    else
      head = Between(std::max(level - 2, 1), level - 1);
    FillRandomCubeLevel(head, levelScratch);
    StartOpponent(CreateAiTrain(levelScratch, head / 2));
  }
}

Train& TrainManager::InitMyTrain(bool isRevive) {
  Train& train = engine::ObjectPool::Of(GetEngine()).Spawn(trainTemplate, MY_TRAIN_START_POS, glm::quat(1, 0, 0, 0), &Object());
  train.Object().ReplaceName("MyTrain");
  MyTrain = &train;
  const UserData& user = UserData::Cache();
  const int skin = user.SkinId();
  const CubeResource* resource = CubeResource::I();
  const SpeedUpFxInfo* fx = resource ? resource->GetFx(user.SpeedUpFxId()) : nullptr;
  int level = StartWithBigCube ? CUBE_BIG_NUMBER : 0;
  glm::vec3 pos = MY_TRAIN_START_POS;
  glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
  // A revive restores only the head's level and the place of death, not the body cubes. With no
  // saved levels it starts at 0.
  if (isRevive) {
    level = saveMyLevel.empty() ? 0 : saveMyLevel[0];
    pos = myDiePos;
    rot = myDieRot;
  }
  if (CubePool* pool = CubePool::I())
    train.Init(pool->SpawnCube(level, skin, true, pos, rot), skin, fx ? fx->fx : engine::Template<engine::ParticleEffect>{});
  if (CameraManager* cams = CameraManager::I()) {
    cams->SetTarget(&train.Object());
    cams->ChangeSize(level);
  }
  if (InputManager* input = InputManager::I()) input->WaitInput();
  // Cleared once it has been used, which is why Revive logs the position before calling this
  // method.
  myDiePos = glm::vec3(0.0f);
  return train;
}

void TrainManager::Revive() {
  std::string levels;
  for (int l : saveMyLevel) levels += (levels.empty() ? "" : ", ") + std::to_string(l);
  engine::Log::Info("Revive MyTrain pos=(" + std::to_string(myDiePos.x) + ", " + std::to_string(myDiePos.y) + ", " +
                    std::to_string(myDiePos.z) + ") cube=[" + levels + "]");
  Train& train = InitMyTrain(true);
  // Immortality comes before the first movement, so the train is already protected when it sets
  // off.
  train.ActiveImmortal();
  train.ChangeDirect(glm::vec3(0.0f, 0.0f, 1.0f));
}

// Kills one train per frame, from the back of the list, until the list is empty.
engine::Routine TrainManager::KillAllAITrain() {
  while (!aiTrains.empty()) {
    const engine::Ref<Train> last = aiTrains.back();
    if (Train* t = last.Get())
      t->Die(false);
    else
      aiTrains.pop_back();
    // Die may already have taken the train off the list. Comparing with the copied reference keeps
    // this from dropping a different train that has become the last one.
    if (!aiTrains.empty() && aiTrains.back() == last) aiTrains.pop_back();
    co_await engine::NextFrame{};
  }
}
