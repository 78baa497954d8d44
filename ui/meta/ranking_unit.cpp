/*
 * Fills one board row from a ranking entry, writing only the labels and picture that are set; a
 * Hunting score is shown as a time, any other as a number.
 */
#include "ui/meta/ranking_unit.hpp"

#include "config/cube_resource.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "match/cube.hpp"
#include "ui/meta/ranking_data.hpp"

#include <cstdlib>

namespace {
const engine::Color PLAYER_NAME{1.0f, 0.92156863f, 0.015686275f, 1.0f};
}

std::string RankingUnit::TimeText(std::int32_t hundredths) {
  // Widened before the sign is dropped, so even the lowest 32-bit value has a positive magnitude.
  // The sign returns as text, which keeps it when the whole part is 0: -50 gives "-0.5s".
  const std::int64_t value = std::llabs(hundredths);
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(value / 100);
  const std::int64_t fraction = value % 100;
  // Two digits only when the last is not zero, padded below 10: 3505 gives "35.05s".
  if (fraction % 10 != 0)
    text += "." + std::string(fraction < 10 ? "0" : "") + std::to_string(fraction);
  else if (fraction != 0)
    text += "." + std::to_string(fraction / 10);
  return text + "s";
}

void RankingUnit::SetData(int rank, GameMode mode, const UserRankingData& data) {
  if (engine::Text* label = rankText.Get())
    label->SetText(std::to_string(rank) + (data.IsPlayer() && rank >= LAST_RANK ? "+" : ""));
  if (engine::Text* label = nameText.Get()) {
    label->SetText(data.IsPlayer() ? "YOU" : *data.name);
    label->SetColor(data.IsPlayer() ? PLAYER_NAME : engine::WHITE);
  }
  if (engine::Text* label = scoreText.Get())
    label->SetText(mode == GameMode::Hunting ? TimeText(data.score) : Cube::GetNumber(data.score));
  const CubeResource* resource = CubeResource::I();
  engine::Image* icon = skinIcon.Get();
  // The remainder wraps an id past the end: with 10 skins, id 12 shows skin 2. The count check
  // prevents a division by zero.
  if (resource && icon && resource->TotalSkin() > 0)
    if (auto avatar = resource->GetAvatar(data.skinId % resource->TotalSkin())) icon->SetPicture(std::move(avatar));
}
