#pragma once

#include "app/match_runner.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class MatchDriver;

/// One screen the tour passed, and what it changed in the profile ("coin: 0 -> 500").
struct TourStep {
  std::string screen;
  std::vector<std::string> changes;
};

/// What the tour did, and whether the profile read back after a restart holds it all.
struct TourSummary {
  /// What the tour did to the profile first: "as found" or "one played match recorded".
  std::string profile = "as found";
  std::vector<TourStep> steps;
  std::string dataFolder;
  /// The saved profile, read back by a new engine, equals the live one at the end.
  bool savedProfileMatches = false;
};

/// Starts the game headless as the runner does, then visits every meta-game screen as a
/// player would, pressing buttons through the interface's hit test: it claims what can
/// be claimed, buys what the coins allow, changes the name, toggles each setting and
/// returns home; then reads the profile back in a new engine.
TourSummary RunMetaTour(const RunnerDefinition& definition);
/// Opens the meta-game screen named over the built scene's home screen, from its home
/// button where it has one (for a windowed look at it: "daily", "idle", "spin", "skins", "trails", "shop", "upgrade",
/// "ranking", "event", "eventshop", "name", "settings"). False for another name.
bool OpenMetaScreen(MatchDriver& driver, const std::string& name);
void WriteTourPlain(const TourSummary& summary, std::ostream& out);
void WriteTourJson(const TourSummary& summary, std::ostream& out);

}  // namespace app
