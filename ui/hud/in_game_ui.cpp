#include "ui/hud/in_game_ui.hpp"

#include "engine/core/engine.hpp"
#include "match/train.hpp"

#include <algorithm>

void InGameUI::Created() {
  Singleton<InGameUI>::Created();
  leaderboardTrains.reserve(64);
  emojiPool.reserve(64);
}

void InGameUI::UpdateTrainScore(Train& train) {
  const engine::Ref<Train> ref(&train);
  auto unit = std::find_if(leaderboardTrains.begin(), leaderboardTrains.end(),
                           [&ref](const LeaderboardUnit& u) { return u.train == ref; });
  if (unit == leaderboardTrains.end()) {
    leaderboardTrains.push_back({ref, 0, 0.0});
    unit = leaderboardTrains.end() - 1;
  }
  unit->level = train.Level();
  unit->stamp = GetEngine().GetClock().GameTime();
  Sort();
}

void InGameUI::RemoveTrain(Train* train) {
  if (!train) return;
  const engine::Ref<Train> ref(train);
  std::erase_if(leaderboardTrains, [&ref](const LeaderboardUnit& u) { return u.train == ref; });
}

// An insertion sort: stable and in place (the standard stable sort takes a heap buffer),
// and the board is short and nearly sorted already.
void InGameUI::Sort() {
  const auto before = [](const LeaderboardUnit& a, const LeaderboardUnit& b) {
    return a.level != b.level ? a.level > b.level : a.stamp < b.stamp;
  };
  for (std::size_t i = 1; i < leaderboardTrains.size(); ++i)
    for (std::size_t j = i; j > 0 && before(leaderboardTrains[j], leaderboardTrains[j - 1]); --j)
      std::swap(leaderboardTrains[j], leaderboardTrains[j - 1]);
}

void InGameUI::ShowEmoji(EmojiType type, Train& target, float time) {
  const engine::Ref<Train> ref(&target);
  EmojiBubble* bubble = nullptr;
  for (EmojiBubble& b : emojiPool)
    if (b.target == ref) bubble = &b;
  if (!bubble)
    for (EmojiBubble& b : emojiPool)
      if (!b.active) {
        bubble = &b;
        break;
      }
  if (!bubble) bubble = &emojiPool.emplace_back();
  bubble->target = ref;
  bubble->type = type;
  bubble->endTime = GetEngine().GetClock().GameTime() + time;
  bubble->active = true;
}

const InGameUI::EmojiBubble* InGameUI::BubbleOver(const Train& target) const {
  const engine::Ref<Train> ref(const_cast<Train*>(&target));
  for (const EmojiBubble& b : emojiPool)
    if (b.active && b.target == ref) return &b;
  return nullptr;
}

void InGameUI::AfterFrame() {
  const double now = GetEngine().GetClock().GameTime();
  for (EmojiBubble& b : emojiPool)
    if (b.active && (!b.target || now >= b.endTime)) b.active = false;
}
