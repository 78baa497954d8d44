/*
 * Keeps the in-match ranking of trains and writes it to a fixed set of rows. Building, updating
 * and removing all change the same vector of units, which must be sorted before it is drawn,
 * because a unit's position in it is its rank. Building and updating therefore sort first, while
 * removal relies on the order already there. Drawing keeps the last row for the player when their
 * rank lies beyond the rows, and in Hunting mode also refreshes the count of remaining opponents.
 */
#include "arena/ai_train.hpp"
#include "config/info_player_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/text.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/in_game_rank_row.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
constexpr std::string_view UNNAMED = "?";
}

InGameUI::LeaderboardUnit InGameUI::MakeUnit(Train& train) const {
  LeaderboardUnit unit;
  unit.train = &train;
  unit.level = train.Level();
  unit.mine = train.IsMyTrain();
  if (unit.mine) return unit;
  // An opponent always has a name, or it would be taken for the player's unit.
  const auto* ai = dynamic_cast<const AITrain*>(&train);
  // The view points either into the train's own data or at the constant. Its bytes are copied into
  // the unit below, so the name can still be shown after the train is gone.
  const std::string_view name = ai && ai->InfoPlayer && !ai->InfoPlayer->name.empty() ? std::string_view(ai->InfoPlayer->name) : UNNAMED;
  {
    // A longer name is cut to the buffer. The length is stored in eight bits, so the buffer must
    // not grow past 255 bytes.
    unit.nameLength = static_cast<std::uint8_t>(std::min(name.size(), unit.nameBuffer.size()));
    std::memcpy(unit.nameBuffer.data(), name.data(), unit.nameLength);
  }
  return unit;
}

void InGameUI::RebuildBoard() {
  leaderboardTrains.clear();
  if (const TrainManager* roster = TrainManager::I()) {
    for (const engine::Ref<Train>& ref : roster->aiTrains)
      if (Train* t = ref.Get()) leaderboardTrains.push_back(MakeUnit(*t));
    if (Train* mine = roster->MyTrain.Get()) leaderboardTrains.push_back(MakeUnit(*mine));
  }
  Sort();
  DrawLeaderboard(nullptr);
}

void InGameUI::UpdateTrainScore(Train& train) {
  const engine::Ref<Train> ref(&train);
  const bool mine = train.IsMyTrain();
  // The player's unit is found by its flag and not by its train, so a new train takes over the old
  // unit instead of adding a second one.
  auto unit = std::find_if(leaderboardTrains.begin(), leaderboardTrains.end(), [&](const LeaderboardUnit& u) {
    return mine ? u.mine : u.train == ref;
  });
  if (unit == leaderboardTrains.end()) {
    leaderboardTrains.push_back(MakeUnit(train));
    // The push may have moved the storage, so the iterator is taken afresh.
    unit = leaderboardTrains.end() - 1;
  }
  unit->train = ref;  // a revived player's train is a new train in the same unit
  unit->level = train.Level();
  // The stamp breaks ties: a train that has just reached level 7 ranks below those that were
  // stamped at level 7 earlier.
  unit->stamp = GetEngine().GetClock().GameTime();
  Sort();
  DrawLeaderboard(nullptr);
}

void InGameUI::RemoveTrain(Train* train) {
  if (!train) return;
  const engine::Ref<Train> ref(train);
  LeaderboardUnit removed;
  bool found = false;
  for (const LeaderboardUnit& u : leaderboardTrains)
    if (u.train == ref) {
      // A copy, because the erase below destroys the unit while its name is still needed for the
      // farewell row. The erase keeps the order of the others, so no sort follows.
      removed = u;
      found = true;
    }
  if (!found) return;
  std::erase_if(leaderboardTrains, [&ref](const LeaderboardUnit& u) { return u.train == ref; });
  DrawLeaderboard(&removed);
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

int InGameUI::GetMyRankIdx() const {
  for (std::size_t i = 0; i < leaderboardTrains.size(); ++i)
    if (leaderboardTrains[i].mine) return static_cast<int>(i);
  const TrainManager* roster = TrainManager::I();
  if (!roster) return 0;
  int above = 0;
  // Without a unit of their own, the player ranks below each live train of strictly higher level:
  // against levels 9, 7 and 5, a player at 7 gets index 1.
  for (const LeaderboardUnit& u : leaderboardTrains)
    if (u.train && u.level > roster->GetMyTrainHeadLevel()) ++above;
  return above;
}

void InGameUI::DrawRow(std::size_t row, int rankIdx, const LeaderboardUnit& unit) {
  if (InGameRankRow* r = rankRows[row].Get()) r->SetData(rankIdx, unit.mine ? std::string_view{} : unit.Name(), unit.level);
}

void InGameUI::DrawLeaderboard(const LeaderboardUnit* removed) {
  const std::size_t rows = rankRows.size();
  const std::size_t units = leaderboardTrains.size();
  const int m = GetMyRankIdx();
  // With 5 rows and the player at index 7, rows 0 to 3 show the four leaders and row 4 shows the
  // player with rank index 7.
  const bool reserveLast = rows > 0 && static_cast<std::size_t>(m) >= rows;
  const std::size_t free = reserveLast ? rows - 1 : rows;
  for (std::size_t i = 0; i < free; ++i) {
    if (i < units) {
      DrawRow(i, static_cast<int>(i), leaderboardTrains[i]);
    } else if (i == units && removed) {
      if (InGameRankRow* r = rankRows[i].Get()) {
        r->SetData(static_cast<int>(i), removed->Name(), 0);
        r->ShowRemove();
      }
    }
  }
  // The index can equal the number of units when the player has no unit, and then there is nothing
  // to draw here.
  if (reserveLast && static_cast<std::size_t>(m) < units) DrawRow(rows - 1, m, leaderboardTrains[static_cast<std::size_t>(m)]);
  if (const GameManager* gm = GameManager::I(); gm && gm->Mode == GameMode::Hunting)
    if (engine::Text* remain = remainNumberText.Get()) {
      const TrainManager* roster = TrainManager::I();
      char digits[12];
      const auto end = std::to_chars(digits, digits + sizeof digits, roster ? roster->aiTrains.size() : 0).ptr;
      const std::string_view text(digits, static_cast<std::size_t>(end - digits));
      // The comparison avoids building a string and setting the label when the count has not
      // changed.
      if (remain->GetText() != text) remain->SetText(std::string(text));
    }
}

long long InGameUI::Score() const {
  const TrainManager* roster = TrainManager::I();
  const int level = roster ? roster->GetMyTrainHeadLevel() : 0;
  // Level 0 gives 2 and level 3 gives 16. The shift stops at 62 because a larger one would leave
  // the positive range of a 64-bit integer.
  return 1LL << std::min(level + 1, 62);
}
