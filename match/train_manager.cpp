/*
 * Keeps track of the trains and bosses of a match and reacts when one of them goes. A death enters
 * through `OnTrainDie`: the player's train ends the game, an opponent leaves the list and is
 * either replaced or, in Hunting, counted toward the win. Position and head level are read from
 * the live player's train, or from the values `SaveMyTrainInfo` stored once `MyTrain` is empty.
 * Bosses stay listed after their run, so code that walks `bosses` checks that each one is still
 * on.
 */
#include "match/train_manager.hpp"

#include "config/cube_resource.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/pool/object_pool.hpp"
#include "match/game_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "profile/setting_data.hpp"
#include "services/audio_manager.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

void TrainManager::Created() {
  Singleton<TrainManager>::Created();
  // Deaths and replacements happen inside physics steps: no list grows there.
  aiTrains.reserve(64);
  bosses.reserve(16);
  saveMyLevel.reserve(Train::RESERVED_CUBES);
}

void TrainManager::OnTrainDie(Train& train) {
  if (MyTrain.Get() == &train) {
    // `MyTrain` is still set during this call and emptied only below, so until then
    // `GetMyTrainPos` answers from the train itself and not from `myDiePos`.
    if (GameManager* gm = GameManager::I()) gm->EndGame(GameState::Die);
    if (SettingData::VibrationEnable()) GetEngine().GetDevice().Vibrate();
    if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->die);
    MyTrain.Reset();
    return;
  }
  RemoveAITrain(train);
}

void TrainManager::RemoveAITrain(Train& train) {
  const engine::Ref<Train> ref(&train);
  // Erased before the refill and the empty check below, so neither of them still finds the dead
  // train in the list.
  std::erase(aiTrains, ref);
  if (InGameUI* ui = InGameUI::I()) ui->RemoveTrain(&train);
  GameManager* gm = GameManager::I();
  if (!gm) return;
  if (gm->Mode != GameMode::Hunting)
    FillAITrain();
  else if (aiTrains.empty())
    gm->OnLastOpponentGone();
}

void TrainManager::SaveMyTrainInfo() {
  const Train* mine = MyTrain.Get();
  if (!mine) return;
  // Clearing keeps the capacity reserved in `Created`, so saving up to `RESERVED_CUBES` levels
  // doesn't allocate.
  saveMyLevel.clear();
  for (int i = 0; i < mine->Count(); ++i)
    if (const Cube* c = mine->Item(i)) saveMyLevel.push_back(c->Level);
  if (const Cube* head = mine->Item(0)) {
    myDiePos = head->GetTransform().Position();
    myDieRot = head->GetTransform().Rotation();
  }
}

int TrainManager::GetMyTrainHeadLevel() const {
  if (const Train* mine = MyTrain.Get(); mine && mine->Count() > 0) return mine->Level();
  return saveMyLevel.empty() ? 0 : saveMyLevel[0];
}

glm::vec3 TrainManager::GetMyTrainPos() const {
  if (const Train* mine = MyTrain.Get()) return mine->GetTransform().Position();
  return myDiePos;
}

BigCubeBoss* TrainManager::CreateBigBoss(float bossSpeed, float scale) {
  if (!bigCubeBossTemplate.Valid()) {
    engine::Log::Error("TrainManager.CreateBigBoss: no boss template");
    return nullptr;
  }
  const float a = glm::radians(static_cast<float>(GetEngine().GameRandom().Between(0, 179)));
  // The draw covers half a circle: 0 degrees gives (-1, 0) and 90 gives (0, -1), so the second
  // component is never positive.
  const glm::vec2 direct(-std::cos(a), -std::sin(a));
  BigCubeBoss& boss = engine::ObjectPool::Of(GetEngine()).Spawn(bigCubeBossTemplate, GetMyTrainPos(),
                                                                glm::quat(1, 0, 0, 0), &Object());
  boss.Run(bossSpeed, scale, direct);
  MatchTrace::Note("boss", {{"speed", bossSpeed}, {"scale", scale}});
  const engine::Ref<BigCubeBoss> ref(&boss);
  // The pool can hand out a boss that is already listed; a second entry would make
  // `ActiveBossCount` count it twice.
  if (std::find(bosses.begin(), bosses.end(), ref) == bosses.end()) bosses.push_back(ref);
  return &boss;
}

void TrainManager::PrewarmForMatch() {
  engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
  if (aiTrainTemplate.Valid()) pool.Prewarm(aiTrainTemplate, 1);
  // Every train of one template shares its templates: ready them for all its trains.
  const auto ready = [&pool](const Train& t, std::size_t trains) {
    if (t.shieldTemplate.Valid()) pool.Prewarm(t.shieldTemplate, trains);
    if (t.magnetTemplate.Valid()) pool.Prewarm(t.magnetTemplate, trains);
    if (t.hammerTemplate.Valid()) pool.Prewarm(t.hammerTemplate, trains);
    if (t.hammerHitFxTemplate.Valid()) pool.Prewarm(t.hammerHitFxTemplate, trains);
    if (t.takeItemFxTemplate.Valid()) pool.Prewarm(t.takeItemFxTemplate, TAKE_ITEM_BURSTS);
  };
  // A dead opponent's replacement comes in the step of the death: one more than in play.
  const auto opponents = static_cast<std::size_t>(std::max(totalAI, 0)) + 1;
  if (!aiTrains.empty())
    if (const Train* ai = aiTrains.front().Get()) ready(*ai, opponents);
  if (const Train* mine = MyTrain.Get()) {
    ready(*mine, 1);
    if (mine->normalspeedUpFxTemplate.Valid()) pool.Prewarm(mine->normalspeedUpFxTemplate, 1);
  }
  // Opponents draw their trail at random: any one may be on all of them.
  if (const CubeResource* resource = CubeResource::I()) {
    for (const SpeedUpFxInfo& info : resource->speedUpFxInfos)
      if (info.fx.Valid()) pool.Prewarm(info.fx, opponents + 1);
    if (resource->speedUpByItemFxTemplate.Valid()) pool.Prewarm(resource->speedUpByItemFxTemplate, opponents + 1);
  }
  // A wave may still cross the arena when the next one comes.
  if (bigCubeBossTemplate.Valid()) pool.Prewarm(bigCubeBossTemplate, 2 * MAX_BOSSES_PER_WAVE);
}

int TrainManager::ActiveBossCount() const {
  int n = 0;
  for (const engine::Ref<BigCubeBoss>& b : bosses)
    if (const BigCubeBoss* boss = b.Get(); boss && boss->Object().IsOn()) ++n;
  return n;
}

void TrainManager::DestroyAll() {
  if (Train* mine = MyTrain.Get()) mine->DestroyForNewGame();
  MyTrain.Reset();
  // The test comes before the decrement, so the unsigned index never wraps into the body: three
  // trains are visited as 2, 1, 0, and an empty list is skipped.
  for (std::size_t i = aiTrains.size(); i-- > 0;)
    if (Train* t = aiTrains[i].Get()) t->DestroyForNewGame();
  aiTrains.clear();
  // A boss still on its run would cross the next match.
  engine::ObjectPool& pool = engine::ObjectPool::Of(GetEngine());
  // The entries stay in `bosses` after this; the `IsOn` check keeps a boss that is already back
  // from being despawned again.
  for (const engine::Ref<BigCubeBoss>& b : bosses)
    if (BigCubeBoss* boss = b.Get(); boss && boss->Object().IsOn()) pool.Despawn(*boss);
}

void TrainManager::WireSurroundings(MapSurroundings& surroundings) {
  // The callbacks hold a `Ref` instead of `this`: once the roster is gone they report no player
  // position and add no opponents.
  const engine::Ref<TrainManager> self(this);
  surroundings.MyTrainXZ = [self]() -> std::optional<glm::vec2> {
    const TrainManager* roster = self.Get();
    const Train* mine = roster ? roster->MyTrain.Get() : nullptr;
    if (!mine) return std::nullopt;
    const glm::vec3 p = mine->GetTransform().Position();
    return glm::vec2(p.x, p.z);
  };
  // Only appends to `out`; emptying it between calls is up to the caller.
  surroundings.OpponentTrainsXZ = [self](std::vector<glm::vec2>& out) {
    if (const TrainManager* roster = self.Get())
      for (const engine::Ref<Train>& t : roster->aiTrains)
        if (const Train* train = t.Get()) {
          const glm::vec3 p = train->GetTransform().Position();
          out.emplace_back(p.x, p.z);
        }
  };
}
