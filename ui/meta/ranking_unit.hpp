#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "profile/game_mode.hpp"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine
struct UserRankingData;

/// One row of the ranking board: rank, name, score and skin picture.
class RankingUnit final : public engine::Component {
 public:
  /// May be empty (the top three show medals instead).
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Image> skinIcon;

  /// The last place on a board of 100 rows reads "100+" for the player.
  static constexpr int LAST_RANK = 100;

  void SetData(int rank, GameMode mode, const UserRankingData& data);
  /// "0.##" of hundredths, then "s": 3512 → "35.12s", 3510 → "35.1s", 3500 → "35s".
  static std::string TimeText(std::int32_t hundredths);
};
