/*
 * Writes a match summary either as plain lines or as a single line of JSON. Both writers use the
 * same keys in the same order, so a new field has to be added to both.
 */
#include "app/match_summary.hpp"

#include <nlohmann/json.hpp>

#include <charconv>

namespace app {
namespace {

// Three decimals: enough for a frame, and the same text on every machine.
std::string Seconds(double value) {
  // to_chars adds no terminating zero, so the string is cut at done.ptr. With sign, point and
  // three decimals, 48 characters leave room for 43 whole digits.
  char buffer[48];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  return std::string(buffer, done.ptr);
}

// An empty list gives an empty string; "Home" and "Match" give "Home > Match".
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " > ") + name;
  return text;
}

}  // namespace

void WritePlain(const MatchSummary& s, std::ostream& out) {
  out << "seed: " << s.seed << "\n"
      << "mode: " << s.mode << "\n"
      << "end_state: " << s.endState << "\n"
      << "play_time: " << Seconds(s.playTime) << "\n"
      << "head_level: " << s.headLevel << "\n"
      << "highest_level: " << s.highestLevel << "\n"
      << "kills: " << s.kills << "\n"
      << "rank: " << s.rank << "\n"
      << "revives: " << s.revives << "\n"
      << "opponents_alive: " << s.opponentsAlive << "\n"
      << "loose_cubes: " << s.looseCubes << "\n"
      << "coins_before: " << s.coinsBefore << "\n"
      << "coins_after: " << s.coinsAfter << "\n"
      << "analytics_events: " << s.analyticsEvents << "\n"
      << "trace_lines: " << s.traceLines << "\n"
      << "profile: " << s.profile << "\n"
      << "screens: " << Joined(s.screens) << "\n";
}

void WriteJson(const MatchSummary& s, std::ostream& out) {
  // ordered_json keeps the order of insertion; the plain json type would sort the keys.
  nlohmann::ordered_json j;
  j["seed"] = s.seed;
  j["mode"] = s.mode;
  j["end_state"] = s.endState;
  // Parsing the rounded text stores a number, not a string: 12.3456 is written as 12.346, and
  // 12.500 as 12.5.
  j["play_time"] = nlohmann::ordered_json::parse(Seconds(s.playTime));
  j["head_level"] = s.headLevel;
  j["highest_level"] = s.highestLevel;
  j["kills"] = s.kills;
  j["rank"] = s.rank;
  j["revives"] = s.revives;
  j["opponents_alive"] = s.opponentsAlive;
  j["loose_cubes"] = s.looseCubes;
  j["coins_before"] = s.coinsBefore;
  j["coins_after"] = s.coinsAfter;
  j["analytics_events"] = s.analyticsEvents;
  j["trace_lines"] = s.traceLines;
  j["profile"] = s.profile;
  j["screens"] = s.screens;
  out << j.dump() << "\n";
}

}  // namespace app
