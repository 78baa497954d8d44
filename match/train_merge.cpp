// Train: what happens to its cube list — taking cubes in, merging equal neighbours, and
// the reactions to a new head level.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/game_mode.hpp"
#include "services/analytics_manager.hpp"
#include "services/remote_keys.hpp"
#include "ui/hud/in_game_ui.hpp"

// Inserts the cube behind the last one of at least its level, which keeps a descending list
// descending and puts equals side by side for CheckMerge. A 6 joining 9, 6, 4 gets index 2, giving
// 9, 6, 6, 4; a cube above all others gets index 0. Returns null if the cube is not in the scene
// tree.
Cube* Train::AddCube(Cube& cube) {
  if (IsMyTrain()) {
    PlayerSound(false);
    if (cube.Level == Level() && cube.Level > 1)
      if (InGameUI* ui = InGameUI::I()) ui->ShowEmoji(EmojiType::Eat, *this, 1.0f);
  }
  if (!cube.Object().IsOnInTree()) {
    if (engine::Log::IsEnabled())
      engine::Log::Error("Train " + Object().Name() + " add cube " + cube.Object().Name() + " is inactive");
    return nullptr;
  }
  int idx = 0;
  for (int i = Count() - 1; i >= 0; --i)
    if (const Cube* c = Item(i); c && c->Level >= cube.Level) {
      idx = i + 1;
      break;
    }
  Cube& used = SetupForCube(cube, idx);
  MatchTrace::Note("take", {{"train", Object().Name()}, {"level", used.Level}, {"at", idx}});
  used.PlayInsert(idx);
  insertingCube.push_back(engine::Ref<Cube>(&used));
  // One routine serves all joining cubes; a later one is only added to insertingCube.
  if (!insertActionRunning) StartRoutine(DoInsertAction());
  if (GameManager* gm = GameManager::I()) gm->CheckNumberAndSpawnCube();
  return &used;
}

engine::Routine Train::DoInsertAction() {
  insertActionRunning = true;
  while (true) {
    // A cube that left this train (cut, or taken by another train) is not waited for.
    std::erase_if(insertingCube, [this](const engine::Ref<Cube>& c) {
      return !c || c->State != CubeState::Inserting || c->train.Get() != this;
    });
    if (insertingCube.empty()) break;
    CalculateAllCubePos();
    co_await engine::NextPhysicsStep{};
  }
  // Cleared before merging, so that a cube taken from now on starts a new routine.
  insertActionRunning = false;
  CheckMerge();
}

// Starts at most one merge, of the equal pair nearest the head. Every cube down to that pair must
// be Normal, and none behind it may be moving to merge. Returning early is harmless while cubes
// join or merge, as DoInsertAction and DelayedCheckMerge call this again.
void Train::CheckMerge() {
  const Cube* head = Item(0);
  if (!head || head->State != CubeState::Normal) return;
  int pair = -1;
  for (int i = 1; i < Count(); ++i) {
    const Cube* c = Item(i);
    if (!c || c->State != CubeState::Normal) return;
    if (c->Level == Item(i - 1)->Level) {
      pair = i;
      break;
    }
  }
  if (pair < 0) return;
  for (int i = pair + 1; i < Count(); ++i)
    if (const Cube* c = Item(i); c && c->State == CubeState::MergeMoving) return;
  Item(pair)->PlayMergeMove(engine::Ref<Cube>(Item(pair - 1)));
  CalculateAllCubePos();
}

// `cube` is the rear one of the pair: the cube in front grows by one level and the rear one goes
// back to the pool, so 5, 5, 4 becomes 6, 4. A cube at index 0 or not in the list is ignored.
void Train::OnMoveMergeComplete(Cube& cube) {
  const int a = IndexOf(cube);
  if (a < 1) return;
  CubePool* pool = CubePool::I();
  Cube* front = Item(a - 1);
  if (pool && front) {
    Cube& grown = pool->ChangeCubeLevel(*front, 1);
    // ChangeCubeLevel returns the cube to use from now on, so the list slot and its train link are
    // both set again.
    cubes[static_cast<std::size_t>(a - 1)] = engine::Ref<Cube>(&grown);
    grown.train = this;
    MatchTrace::Note("merge", {{"train", Object().Name()}, {"level", grown.Level}, {"at", a - 1}});
  }
  RemoveCube(cube);
  if (pool) pool->DespawnCube(cube);
  CalculateAllCubePos();
  // Index 1 merged into the head, so only then has the train's own level changed.
  if (a == 1) {
    OnChangeLevel();
    PlayerSound(true);
  }
  StartRoutine(DelayedCheckMerge());
}

// Continues a chain of merges. Trains of more than 5 cubes go on in the next frame; shorter ones
// pause 0.25 s divided by the speed scale, so 0.125 s at scale 2.
engine::Routine Train::DelayedCheckMerge() {
  if (Count() > 5) {
    co_await engine::NextFrame{};
  } else {
    const engine::WaitSeconds wait{0.25 / GameManager::CurrentSpeedScale()};
    co_await wait;
  }
  CheckMerge();
}

// A change that would take the head below level 0 is refused. CheckMerge runs last because the new
// level may equal the second cube's: 5, 4 lowered by one is 4, 4.
void Train::ChangeCubeHeadLevel(int number) {
  Cube* head = Item(0);
  if (number == 0 || !head || head->Level + number < 0) return;
  CubePool* pool = CubePool::I();
  if (!pool) return;
  Cube& changed = pool->ChangeCubeLevel(*head, number);
  cubes[0] = engine::Ref<Cube>(&changed);
  changed.train = this;
  HeadCube = dynamic_cast<::HeadCube*>(&changed);
  CalculateAllCubePos();
  OnChangeLevel();
  CheckMerge();
}

void Train::OnChangeLevel() {
  const int level = Level();
  MatchTrace::Note("level", {{"train", Object().Name()}, {"level", level}});
  if (IsMyTrain())
    if (GameManager* gm = GameManager::I(); gm && level > gm->HighestScore) {
      gm->HighestScore = level;
      if (gm->Mode == GameMode::Survival) {
        const TrainManager* roster = TrainManager::I();
        std::int64_t start = AnalyticsManager::GetRemoteValue(RemoteKeys::ADS_BREAK_START);
        if (roster && roster->StartWithBigCube) start += TrainManager::CUBE_BIG_NUMBER;
        const std::int64_t per = AnalyticsManager::GetRemoteValue(RemoteKeys::ADS_BREAK_PER_LEVEL);
        // With start 10 and step 5 the milestones are 10, 15, 20 and so on. A step of 0 leaves
        // only the start, and avoids a division by zero.
        const bool milestone = level >= start && (per == 0 ? level == start : (level - start) % per == 0);
        if (milestone) gm->OnSurvivalMilestone(SkinId, level);
      }
    }
  const glm::vec3 scale = Cube::GetScale(level);
  if (engine::SceneObject* s = shield.Get()) s->GetTransform().SetLocalScale(scale);
  if (EatAnimController* eat = eatAnimController.Get()) eat->GetTransform().SetLocalScale(scale);
  if (InGameUI* ui = InGameUI::I()) ui->UpdateTrainScore(*this);
}
