#pragma once

#include "profile/game_mode.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UserData;

/// One entry of the ranking board. The score is a cube level in Survival and a win time
/// in hundredths of a second in Hunting.
struct UserRankingData {
  /// None for the player's own entry.
  std::optional<std::string> name;
  std::int32_t score = 0;
  std::int32_t skinId = 0;

  bool IsPlayer() const { return !name.has_value(); }
};

/// The board's shipped entries ("ranking.json" in the asset folder): a Survival and a
/// Hunting list, each `MAX_UNIT` long, into which the player's record is placed.
struct RankingData {
  static constexpr std::size_t MAX_UNIT = 99;
  static constexpr std::string_view FILE_NAME = "ranking.json";

  std::vector<UserRankingData> survival;
  std::vector<UserRankingData> hunting;

  /// Reads the board from `file`. A missing or damaged file, a list that is missing or not
  /// `MAX_UNIT` long, or an entry without a name or with a score or skin that is not an
  /// integer throws std::runtime_error naming the file and the entry.
  static RankingData Load(const std::filesystem::path& file);
  /// The board shipped with the game, read once per run from the running engine's asset folder.
  static const RankingData& Shipped();

  /// The player's entry for `mode`: the skin in use, and the highest cube over all modes
  /// (Survival) or the whole hundredths of the best win time (Hunting).
  static UserRankingData PlayerEntry(const UserData& profile, GameMode mode);
  /// The mode's list with `player` placed: by score from highest (Survival) or lowest
  /// (Hunting); on equal scores the shipped entries stay ahead of the player.
  std::vector<UserRankingData> Board(GameMode mode, const UserRankingData& player) const;
};
