/*
 * Fills the labels of one leaderboard row and colours them. `SetData` writes rank, name and value
 * in their normal colour. `ShowRemove` changes colours only, so it has to come after `SetData`,
 * which sets them back.
 */
#include "ui/hud/in_game_rank_row.hpp"

#include "engine/ui/text.hpp"
#include "match/cube.hpp"
#include "profile/user_data.hpp"

#include <algorithm>
#include <charconv>

namespace {

// Names and values fit the string's own buffer, so rewriting a label never allocates.
void Write(engine::Text* label, std::string_view text) {
  if (label && label->GetText() != text) label->SetText(std::string(text));
}

}  // namespace

void InGameRankRow::SetData(int rankIdx, std::string_view name, int level) {
  const bool mine = name.empty();
  const engine::Color color = mine ? MY_COLOR : engine::WHITE;
  // The view now points into the profile's own string, which must not change before the name is
  // written below.
  if (mine) name = UserData::Cache().name;
  if (engine::Text* rank = rankText.Get()) {
    // Twelve characters hold any 32-bit `int` with its sign (11 at most); `to_chars` adds no
    // terminator, so the length comes from `end`.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, rankIdx + 1).ptr;
    Write(rank, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    rank->SetColor(color);
  }
  Write(nameText.Get(), name.substr(0, std::min(name.size(), NAME_LENGTH)));
  if (engine::Text* score = scoreText.Get()) {
    const std::string value = Cube::GetNumber(level);
    Write(score, value);
    score->SetColor(color);
  }
  if (engine::Text* label = nameText.Get()) label->SetColor(color);
}

void InGameRankRow::ShowRemove() {
  if (engine::Text* label = nameText.Get()) label->SetColor(deadColor);
  if (engine::Text* label = scoreText.Get()) label->SetColor(deadColor);
}
