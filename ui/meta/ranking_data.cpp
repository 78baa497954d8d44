/*
 * Loads the shipped ranking lists from JSON, checks them strictly and merges the player's record
 * into a sorted copy. The first failed check throws, so a partly valid board never reaches a
 * caller. The shipped board is kept in the running engine after its first successful load, while
 * each merged board is built anew and leaves the lists untouched.
 */
#include "ui/meta/ranking_data.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"
#include "profile/user_data.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace {

[[noreturn]] void Bad(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error("ranking board " + file.string() + ": " + what);
}

std::vector<UserRankingData> ReadList(const nlohmann::json& root, const char* key, const std::filesystem::path& file) {
  // The key is tested first because reading an absent key of a const JSON object is undefined.
  if (!root.contains(key) || !root[key].is_array()) Bad(file, std::string("\"") + key + "\" is missing or not a list");
  const auto& list = root[key];
  if (list.size() != RankingData::MAX_UNIT)
    Bad(file, std::string("\"") + key + "\" has " + std::to_string(list.size()) + " entries, not " +
                  std::to_string(RankingData::MAX_UNIT));
  std::vector<UserRankingData> entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
      Bad(file, where + " has no name");
    for (const char* field : {"score", "skinId"})
      if (!e.contains(field) || !e[field].is_number_integer()) Bad(file, where + "." + field + " is not an integer");
    entries.push_back({e["name"].get<std::string>(), e["score"].get<std::int32_t>(), e["skinId"].get<std::int32_t>()});
  }
  return entries;
}

// Empty until a load succeeds; when Load throws, nothing is stored and the next request reads the
// file again.
struct ShippedBoard : engine::Subsystem {
  std::optional<RankingData> board;
};

}  // namespace

RankingData RankingData::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) Bad(file, "cannot be read");
  // With exceptions turned off, a syntax error yields a discarded value, so it is reported through
  // Bad like the other faults.
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) Bad(file, "is not a JSON object");
  return {ReadList(root, "survival", file), ReadList(root, "hunting", file)};
}

const RankingData& RankingData::Shipped() {
  engine::Engine& eng = engine::Engine::Current();
  ShippedBoard& shipped = eng.FindOrAddSubsystem<ShippedBoard>();
  if (!shipped.board) shipped.board = Load(eng.AssetFolder() / FILE_NAME);
  return *shipped.board;
}

UserRankingData RankingData::PlayerEntry(const UserData& profile, GameMode mode) {
  UserRankingData player;
  player.skinId = profile.SkinId();
  // Hundredths are cut, not rounded: 12.5 seconds score 1250, and 12.348 seconds score 1234.
  player.score = mode == GameMode::Hunting ? static_cast<std::int32_t>(std::floor(profile.bestTime * 100.0f))
                                           : profile.HighestCube();
  return player;
}

std::vector<UserRankingData> RankingData::Board(GameMode mode, const UserRankingData& player) const {
  std::vector<UserRankingData> board = mode == GameMode::Hunting ? hunting : survival;
  // Added last on purpose: the stable sort keeps equal scores in this order. With shipped Survival
  // scores 9, 7 and 7, a player at 7 comes fourth.
  board.push_back(player);
  if (mode == GameMode::Hunting)
    std::ranges::stable_sort(board, std::less<>{}, &UserRankingData::score);
  else
    std::ranges::stable_sort(board, std::greater<>{}, &UserRankingData::score);
  return board;
}
