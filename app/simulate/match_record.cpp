/*
 * Turns a finished match into a flat record for the balance report, and converts that record to
 * JSON and back. Most values are copied from the summary; items and bosses are counted from the
 * trace, one JSON object per line. The keys in `ToJson` and `RecordFromJson` must stay the same.
 */
#include "app/simulate/match_record.hpp"

#include "app/match_summary.hpp"

#include <fstream>
#include <stdexcept>

namespace app {
namespace {

// The roster names the player's train so; the trace carries object names.
constexpr const char* PLAYER_TRAIN = "MyTrain";

// Checks for the key before converting, so a missing key and a wrong type give different messages,
// both as `std::runtime_error`.
template <typename T>
T Field(const nlohmann::json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) throw std::runtime_error(std::string("a match record has no '") + key + "'");
  try {
    return j.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error(std::string("a match record's '") + key + "' has the wrong type");
  }
}

}  // namespace

MatchRecord RecordOf(const MatchSummary& s, int difficulty, const std::filesystem::path& trace) {
  MatchRecord r;
  r.seed = s.seed;
  r.mode = s.mode;
  r.difficulty = difficulty;
  r.endState = s.endState;
  r.playTime = s.playTime;
  r.headLevel = s.headLevel;
  r.kills = s.kills;
  r.revives = s.revives;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions turned off, a line that is not JSON gives a discarded value, which is not an
    // object and is skipped below.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object()) continue;
    const std::string name = event.value("event", "");
    if (name == "item" && event.value("train", "") == PLAYER_TRAIN) ++r.itemsTaken;
    if (name == "boss") ++r.bossesMet;
  }
  return r;
}

nlohmann::ordered_json ToJson(const MatchRecord& r) {
  nlohmann::ordered_json j;
  j["seed"] = r.seed;
  j["mode"] = r.mode;
  j["difficulty"] = r.difficulty;
  j["end_state"] = r.endState;
  // Milliseconds are what a frame can tell apart; the same text on every machine.
  j["play_time"] = static_cast<double>(static_cast<std::int64_t>(r.playTime * 1000.0 + 0.5)) / 1000.0;
  j["head_level"] = r.headLevel;
  j["kills"] = r.kills;
  j["revives"] = r.revives;
  j["items_taken"] = r.itemsTaken;
  j["bosses_met"] = r.bossesMet;
  return j;
}

MatchRecord RecordFromJson(const nlohmann::json& j) {
  MatchRecord r;
  r.seed = Field<std::uint64_t>(j, "seed");
  r.mode = Field<std::string>(j, "mode");
  r.difficulty = Field<int>(j, "difficulty");
  r.endState = Field<std::string>(j, "end_state");
  r.playTime = Field<double>(j, "play_time");
  r.headLevel = Field<int>(j, "head_level");
  r.kills = Field<int>(j, "kills");
  r.revives = Field<int>(j, "revives");
  r.itemsTaken = Field<int>(j, "items_taken");
  r.bossesMet = Field<int>(j, "bosses_met");
  return r;
}

}  // namespace app
