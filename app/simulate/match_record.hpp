#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct MatchSummary;

/// One simulated match as the balance report counts it.
struct MatchRecord {
  std::uint64_t seed = 0;
  std::string mode;          ///< "Hunting", "Survival" or "Event"
  int difficulty = 0;        ///< the difficulty row the roster played
  std::string endState;      ///< "Win", "Die", "TimeOut" or "limit"
  double playTime = 0.0;     ///< game seconds from Run to the end
  int headLevel = 0;         ///< the player's head level at the end
  int kills = 0;
  int revives = 0;
  int itemsTaken = 0;        ///< items the player's train took
  int bossesMet = 0;         ///< bosses that came onto the field
};

/// The record of `summary`, with the items and bosses counted from the match trace at `trace`.
MatchRecord RecordOf(const MatchSummary& summary, int difficulty, const std::filesystem::path& trace);

nlohmann::ordered_json ToJson(const MatchRecord& record);
/// Throws std::runtime_error naming the missing or mistyped key.
MatchRecord RecordFromJson(const nlohmann::json& j);

}  // namespace app
