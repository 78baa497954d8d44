/*
 * Turns match records into the balance report and back. BuildReport sorts the records, cuts them
 * into groups and computes the figures of each; WriteReport stores the result as JSON and as a
 * page. Reading takes only the records and run settings from the JSON, not the group figures, so a
 * merged report has its figures computed anew by BuildReport from the joined records.
 */
#include "app/simulate/sim_report.hpp"

#include "app/simulate/report_page.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <tuple>

namespace app {
namespace {

// Keeps three decimals: 2 wins in 3 matches give 0.667.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// Nearest-rank quantile of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  // With 5 values, p10 has rank ceil(0.5) = 1, the median ceil(2.5) = 3 and p90 ceil(4.5) = 5. The
  // clamp keeps the rank at 1 or more, as rank 0 would make the index below wrap round.
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Takes a copy because it sorts. No values give zeros throughout. The mean is the one figure
// rounded here; the others are values of the input as they stand.
nlohmann::ordered_json Spread(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0.0;
  for (double v : values) sum += v;
  nlohmann::ordered_json j;
  j["min"] = values.empty() ? 0.0 : values.front();
  j["p10"] = Quantile(values, 0.10);
  j["median"] = Quantile(values, 0.50);
  j["p90"] = Quantile(values, 0.90);
  j["max"] = values.empty() ? 0.0 : values.back();
  j["mean"] = values.empty() ? 0.0 : Rounded(sum / static_cast<double>(values.size()));
  return j;
}

// `get` picks the field; the cast to double lets whole-number and fractional fields share Spread.
template <typename Get>
nlohmann::ordered_json SpreadOf(const std::vector<const MatchRecord*>& group, Get get) {
  std::vector<double> values;
  for (const MatchRecord* r : group) values.push_back(static_cast<double>(get(*r)));
  return Spread(std::move(values));
}

// `group` must not be empty: its first record names the mode and difficulty for all, and the win
// rate divides by its size.
nlohmann::ordered_json GroupJson(const std::vector<const MatchRecord*>& group) {
  nlohmann::ordered_json j;
  j["mode"] = group.front()->mode;
  j["difficulty"] = group.front()->difficulty;
  j["matches"] = group.size();
  std::map<std::string, int> ends;
  for (const MatchRecord* r : group) ++ends[r->endState];
  // Looks with count() first, since ends["Win"] alone would add a "Win" entry of 0 to the end
  // states reported below.
  const int wins = ends.count("Win") ? ends["Win"] : 0;
  j["wins"] = wins;
  j["win_rate"] = Rounded(static_cast<double>(wins) / static_cast<double>(group.size()));
  j["end_states"] = ends;
  j["play_time"] = SpreadOf(group, [](const MatchRecord& r) { return r.playTime; });
  j["head_level"] = SpreadOf(group, [](const MatchRecord& r) { return r.headLevel; });
  j["kills"] = SpreadOf(group, [](const MatchRecord& r) { return r.kills; });
  j["revives"] = SpreadOf(group, [](const MatchRecord& r) { return r.revives; });
  j["items_taken"] = SpreadOf(group, [](const MatchRecord& r) { return r.itemsTaken; });
  j["bosses_met"] = SpreadOf(group, [](const MatchRecord& r) { return r.bossesMet; });
  return j;
}

}  // namespace

nlohmann::ordered_json BuildReport(std::vector<MatchRecord> records, const std::vector<std::string>& overrides,
                                   double maxSeconds) {
  // Grouping below relies on this order, which puts records of one mode and difficulty side by
  // side. It also makes the report independent of the order in which the records came.
  std::sort(records.begin(), records.end(), [](const MatchRecord& a, const MatchRecord& b) {
    return std::tie(a.mode, a.difficulty, a.seed) < std::tie(b.mode, b.difficulty, b.seed);
  });
  nlohmann::ordered_json report;
  report["schema"] = 1;
  report["max_seconds"] = maxSeconds;
  report["overrides"] = overrides;
  report["groups"] = nlohmann::ordered_json::array();
  report["matches"] = nlohmann::ordered_json::array();
  // Points into `records`, which must not grow or be reordered from here on.
  std::vector<const MatchRecord*> group;
  for (std::size_t i = 0; i < records.size(); ++i) {
    group.push_back(&records[i]);
    report["matches"].push_back(ToJson(records[i]));
    // The size test comes first, so the next record is not read past the end. Difficulties 1, 1, 2
    // in one mode close a group at i = 1 and another at i = 2.
    const bool last = i + 1 == records.size() || records[i + 1].mode != records[i].mode ||
                      records[i + 1].difficulty != records[i].difficulty;
    if (last) {
      report["groups"].push_back(GroupJson(group));
      group.clear();
    }
  }
  return report;
}

ReadReport ReadReportFolder(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / REPORT_JSON;
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the report " + file.string());
  // Parses without exceptions, so broken JSON is reported below with the file's name.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  const std::string damaged = "the report " + file.string() + " is damaged";
  if (j.is_discarded()) throw std::runtime_error(damaged + " (not JSON)");
  if (!j.is_object() || !j.contains("matches") || !j["matches"].is_array())
    throw std::runtime_error(damaged + " (no list of matches)");
  if (!j.contains("max_seconds") || !j["max_seconds"].is_number())
    throw std::runtime_error(damaged + " (no number 'max_seconds'; or written by an older build)");
  ReadReport read;
  read.maxSeconds = j["max_seconds"].get<double>();
  // The overrides may be absent, which reads as none; when present they must be a list of texts.
  if (j.contains("overrides")) {
    const nlohmann::json& overrides = j["overrides"];
    const auto text = [](const nlohmann::json& o) { return o.is_string(); };
    if (!overrides.is_array() || !std::all_of(overrides.begin(), overrides.end(), text))
      throw std::runtime_error(damaged + " (its 'overrides' is not a list of texts)");
    read.overrides = overrides.get<std::vector<std::string>>();
  }
  // A record's own error does not say which file it came from, so it is thrown again with the name
  // in front.
  try {
    for (const nlohmann::json& match : j["matches"]) read.records.push_back(RecordFromJson(match));
  } catch (const std::exception& e) {
    throw std::runtime_error(damaged + ": " + e.what());
  }
  return read;
}

ReadReport MergeReportFolders(const std::vector<std::filesystem::path>& folders) {
  ReadReport merged;
  std::map<std::tuple<std::string, int, std::uint64_t>, std::size_t> holder;  // each match's folder
  for (std::size_t i = 0; i < folders.size(); ++i) {
    ReadReport read = ReadReportFolder(folders[i]);
    const std::string other = "the report in " + folders[i].string() + " was run with other ";
    // The first folder sets what the others must match. The lists are compared in order, so the
    // same overrides given in another order count as different.
    if (i > 0 && read.overrides != merged.overrides)
      throw std::runtime_error(other + "sheet overrides than the one in " + folders[0].string());
    if (i > 0 && read.maxSeconds != merged.maxSeconds)
      throw std::runtime_error(other + "--max-seconds than the one in " + folders[0].string());
    for (const MatchRecord& r : read.records) {
      // emplace leaves an existing entry alone, so `at` then gives the folder that held the match
      // first. That is this same folder when one report lists a match twice.
      const auto [at, added] = holder.emplace(std::tuple{r.mode, r.difficulty, r.seed}, i);
      if (!added)
        throw std::runtime_error("the reports in " + folders[at->second].string() + " and " + folders[i].string() +
                                 " both hold the " + r.mode + " match of seed " + std::to_string(r.seed) +
                                 " at difficulty " + std::to_string(r.difficulty) +
                                 " (the same shard twice, or overlapping shards?)");
    }
    // Moved only after the comparison above. For later folders this assigns equal values again.
    merged.overrides = std::move(read.overrides);
    merged.maxSeconds = read.maxSeconds;
    merged.records.insert(merged.records.end(), read.records.begin(), read.records.end());
  }
  return merged;
}

void WriteReport(const nlohmann::ordered_json& report, const std::filesystem::path& folder) {
  // With an error code the call does not throw; a folder that could not be made shows as a failed
  // write below, which names the file.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path json = folder / REPORT_JSON;
  std::ofstream out(json);
  out << report.dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write the report " + json.string());
  const std::filesystem::path page = folder / REPORT_PAGE;
  std::ofstream html(page);
  WriteReportPage(report, html);
  if (!html) throw std::runtime_error("cannot write the report page " + page.string());
}

}  // namespace app
