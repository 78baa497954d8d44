#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace app {

/// What a headless match run reports at its end; the keys are documented in the README.
struct MatchSummary {
  std::uint64_t seed = 0;
  std::string mode;            ///< "Hunting", "Survival" or "Event"
  std::string endState;        ///< "TimeOut", "Die", "Win" or "limit"
  double playTime = 0.0;       ///< game seconds from Run to the end
  int headLevel = 0;           ///< the player's head level at the end (at its death when dead)
  int highestLevel = 0;        ///< highest head level the player reached
  int kills = 0;               ///< kills credited to the player
  int rank = 0;                ///< 1-based place of the player among the trains, by head level
  int revives = 0;             ///< revives used
  int opponentsAlive = 0;      ///< opponents on the field at the end
  int looseCubes = 0;          ///< cubes lying loose at the end
  std::int64_t coinsBefore = 0;
  std::int64_t coinsAfter = 0;
  std::uint64_t analyticsEvents = 0;  ///< lines the analytics stand-in wrote in this data folder
  std::uint64_t traceLines = 0;       ///< lines of the match trace (0 without --trace)
  /// What the runner did to the profile before playing: "as found", "new player" (kept
  /// with --fresh) or "one played match recorded" (a new player's profile, so that every
  /// mode card is offered).
  std::string profile = "as found";
  /// The screens passed through, in order, by name.
  std::vector<std::string> screens;
  std::string dataFolder;             ///< where the run kept its data (not printed in the summary)
};

/// "key: value" lines, one per key, in the order above.
void WritePlain(const MatchSummary& summary, std::ostream& out);
/// One JSON object on one line, keys in the order above.
void WriteJson(const MatchSummary& summary, std::ostream& out);

}  // namespace app
