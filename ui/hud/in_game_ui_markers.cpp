/*
 * Serves the emoji bubbles and the train indicators. `ShowEmoji` picks a bubble from `emojiPool`,
 * where one that is switched off counts as free, and makes another with `NewBubble` only if none
 * fits. `IndicatorRoutine` calls `UpdateIndicators` at a fixed interval; that sorts the opponents
 * by distance to the player's train and spreads the nearest over the indicators.
 */
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "match/fu.hpp"
#include "match/head_cube.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/emoji_ui.hpp"
#include "ui/hud/in_game_ui.hpp"
#include "ui/hud/train_indicator.hpp"

#include <algorithm>

EmojiUI* InGameUI::NewBubble() {
  engine::Scene& scene = GetEngine().GetScene();
  engine::SceneObject* parent = emojiUIContainer ? emojiUIContainer.Get() : &Object();
  EmojiUI* bubble = nullptr;
  if (emojiTemplate.Valid()) {
    bubble = &scene.Create(emojiTemplate, parent);
  } else {
    bubble = &scene.CreateObject("Emoji", parent).Add<EmojiUI>();
  }
  bubble->Object().SetOn(false);
  return bubble;
}

void InGameUI::ShowEmoji(EmojiType type, Train& target, float time) {
  const engine::Ref<Train> ref(&target);
  std::pair<engine::Ref<EmojiUI>, engine::Ref<Train>>* slot = nullptr;
  // The train's own bubble comes first, even a finished one, which keeps a train to one bubble;
  // only then is an idle one taken over.
  for (auto& entry : emojiPool)
    if (entry.second == ref && entry.first) slot = &entry;
  if (!slot)
    for (auto& entry : emojiPool)
      if (const EmojiUI* bubble = entry.first.Get(); bubble && !bubble->Object().IsOn()) {
        slot = &entry;
        break;
      }
  if (!slot) slot = &emojiPool.emplace_back(NewBubble(), engine::Ref<Train>{});
  slot->second = ref;
  EmojiUI& bubble = *slot->first;
  // On before `Init`, because `Init` may switch the bubble off again at once, which a later
  // `SetOn(true)` would undo.
  bubble.Object().SetOn(true);
  bubble.Init(type, target, time);
}

const EmojiUI* InGameUI::BubbleOver(const Train& target) const {
  const engine::Ref<Train> ref(const_cast<Train*>(&target));
  for (const auto& entry : emojiPool)
    if (const EmojiUI* bubble = entry.first.Get(); bubble && entry.second == ref && bubble->Showing()) return bubble;
  return nullptr;
}

engine::Routine InGameUI::IndicatorRoutine() {
  for (;;) {
    const engine::SceneObject* root = main.Get();
    // Ends once the overlay is off; with no `main` at all it runs until stopped.
    if (root && !root->IsOnInTree()) co_return;
    UpdateIndicators();
    co_await engine::WaitSeconds{INDICATOR_UPDATE_TIME};
  }
}

void InGameUI::UpdateIndicators() {
  const TrainManager* roster = TrainManager::I();
  const Train* mine = roster ? roster->MyTrain.Get() : nullptr;
  // Without a player's train the indicators stay as they were.
  if (!mine) return;
  const int level = roster->GetMyTrainHeadLevel();
  const auto headOf = [](const Train& t) {
    const HeadCube* head = t.HeadCube.Get();
    return head ? head->GetTransform().Position() : t.GetTransform().Position();
  };
  const glm::vec3 me = headOf(*mine);
  smallerTrains.clear();
  biggerTrains.clear();
  for (const engine::Ref<Train>& ref : roster->aiTrains) {
    Train* t = ref.Get();
    if (!t || t->Count() == 0 || t->Level() == level) continue;
    (t->Level() < level ? smallerTrains : biggerTrains).emplace_back(t, Fu::XZSqr(headOf(*t), me));
  }
  const auto nearer = [](const auto& a, const auto& b) { return a.second < b.second; };
  std::sort(smallerTrains.begin(), smallerTrains.end(), nearer);
  std::sort(biggerTrains.begin(), biggerTrains.end(), nearer);
  std::size_t next = 0;
  const auto give = [&](const std::vector<std::pair<Train*, float>>& list, int most) {
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(most) && next < trainIndicators.size(); ++i)
      if (TrainIndicator* indicator = trainIndicators[next++].Get()) {
        indicator->Object().SetOn(true);
        indicator->SetTarget(list[i].first);
      }
  };
  // With maxima 2 and 3, one smaller and four bigger trains fill indicators 0 to 3: an unused
  // smaller place is not given to a bigger train. Indicator 4 is then cleared below.
  give(smallerTrains, smallerTrainMax);
  give(biggerTrains, biggerTrainMax);
  for (; next < trainIndicators.size(); ++next)
    if (TrainIndicator* indicator = trainIndicators[next].Get()) {
      indicator->Target = {};
      indicator->Object().SetOn(false);
    }
}
