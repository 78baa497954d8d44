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

double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// Nearest-rank quantile of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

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

template <typename Get>
nlohmann::ordered_json SpreadOf(const std::vector<const MatchRecord*>& group, Get get) {
  std::vector<double> values;
  for (const MatchRecord* r : group) values.push_back(static_cast<double>(get(*r)));
  return Spread(std::move(values));
}

nlohmann::ordered_json GroupJson(const std::vector<const MatchRecord*>& group) {
  nlohmann::ordered_json j;
  j["mode"] = group.front()->mode;
  j["difficulty"] = group.front()->difficulty;
  j["matches"] = group.size();
  std::map<std::string, int> ends;
  for (const MatchRecord* r : group) ++ends[r->endState];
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

nlohmann::ordered_json BuildReport(std::vector<MatchRecord> records, const std::vector<std::string>& overrides) {
  std::sort(records.begin(), records.end(), [](const MatchRecord& a, const MatchRecord& b) {
    return std::tie(a.mode, a.difficulty, a.seed) < std::tie(b.mode, b.difficulty, b.seed);
  });
  nlohmann::ordered_json report;
  report["schema"] = 1;
  report["overrides"] = overrides;
  report["groups"] = nlohmann::ordered_json::array();
  report["matches"] = nlohmann::ordered_json::array();
  std::vector<const MatchRecord*> group;
  for (std::size_t i = 0; i < records.size(); ++i) {
    group.push_back(&records[i]);
    report["matches"].push_back(ToJson(records[i]));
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
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("matches") || !j["matches"].is_array())
    throw std::runtime_error("the report " + file.string() + " is damaged (no list of matches)");
  ReadReport read;
  try {
    for (const nlohmann::json& match : j["matches"]) read.records.push_back(RecordFromJson(match));
    if (j.contains("overrides")) read.overrides = j["overrides"].get<std::vector<std::string>>();
  } catch (const std::exception& e) {
    throw std::runtime_error("the report " + file.string() + " is damaged: " + e.what());
  }
  return read;
}

void WriteReport(const nlohmann::ordered_json& report, const std::filesystem::path& folder) {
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
