/*
 * Writes the balance report as a single HTML page with its style and SVG charts inline, so it
 * needs no other files. Each group in the report becomes a section with a table of the statistics
 * already worked out there, a chart of end states, and two histograms that are built here from the
 * matches of that group.
 */
#include "app/simulate/report_page.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

constexpr int CHART_WIDTH = 420;
constexpr int CHART_HEIGHT = 160;
constexpr int BINS = 12;

// Quotes are left as they are, because the text is only placed between tags and not inside
// attributes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// One bar per (label, count), labels under the bars.
void BarChart(const std::string& title, const std::vector<std::pair<std::string, int>>& bars, std::ostream& out) {
  // Starts at 1 so that the division below holds when there are no bars or all counts are zero.
  int top = 1;
  for (const auto& bar : bars) top = std::max(top, bar.second);
  // Whole pixels per bar: 12 bars get 35 each, and 5 bars get 84.
  const int slot = bars.empty() ? CHART_WIDTH : CHART_WIDTH / static_cast<int>(bars.size());
  out << "<figure><figcaption>" << Escaped(title) << "</figcaption><svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
      << CHART_WIDTH << "\" height=\"" << CHART_HEIGHT + 30 << "\">";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // The tallest bar fills the chart and the rest scale to it: a count of 3 where the top is 8
    // gives 3 * 160 / 8 = 60 pixels.
    const int h = bars[i].second * CHART_HEIGHT / top;
    const int x = static_cast<int>(i) * slot;
    out << "<rect x=\"" << x + 2 << "\" y=\"" << CHART_HEIGHT - h << "\" width=\"" << std::max(slot - 4, 1)
        << "\" height=\"" << h << "\" fill=\"#3b7dd8\"><title>" << Escaped(bars[i].first) << ": " << bars[i].second
        << "</title></rect><text x=\"" << x + slot / 2 << "\" y=\"" << CHART_HEIGHT + 14
        << "\" font-size=\"10\" text-anchor=\"middle\">" << Escaped(bars[i].first) << "</text><text x=\""
        << x + slot / 2 << "\" y=\"" << CHART_HEIGHT + 27 << "\" font-size=\"10\" text-anchor=\"middle\" fill=\"#666\">"
        << bars[i].second << "</text>";
  }
  out << "</svg></figure>\n";
}

std::vector<std::pair<std::string, int>> Histogram(const nlohmann::ordered_json& matches, const std::string& key,
                                                   bool whole) {
  std::vector<double> values;
  for (const auto& m : matches) values.push_back(m[key].get<double>());
  return HistogramBars(std::move(values), whole);
}

// `value` rounded down to `decimals`, so a bin's label is never above a value counted in it.
std::string LowerEnd(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  std::ostringstream text;
  // The tiny addition makes up for floating-point error: 0.29999999999 at one decimal scales to
  // just under 3 and would otherwise be labelled 0.2 instead of 0.3.
  text << std::fixed << std::setprecision(decimals) << std::floor(value * scale + 1e-9) / scale;
  return text.str();
}

void GroupSection(const nlohmann::ordered_json& group, const nlohmann::ordered_json& matches, std::ostream& out) {
  const std::string mode = group["mode"].get<std::string>();
  const int difficulty = group["difficulty"].get<int>();
  out << "<section><h2>" << Escaped(mode) << ", difficulty " << difficulty << "</h2>\n<p>" << group["matches"]
      << " matches, win rate " << group["win_rate"].get<double>() * 100.0 << " %</p>\n<table><tr><th></th>"
      << "<th>min</th><th>p10</th><th>median</th><th>p90</th><th>max</th><th>mean</th></tr>\n";
  for (const char* key : {"play_time", "head_level", "kills", "revives", "items_taken", "bosses_met"}) {
    out << "<tr><th>" << key << "</th>";
    for (const char* q : {"min", "p10", "median", "p90", "max", "mean"}) out << "<td>" << group[key][q] << "</td>";
    out << "</tr>\n";
  }
  out << "</table>\n";
  // The report keeps all matches in one list, so those of this group are picked out by the same
  // mode and difficulty that name it.
  nlohmann::ordered_json mine = nlohmann::ordered_json::array();
  for (const auto& m : matches)
    if (m["mode"] == mode && m["difficulty"] == difficulty) mine.push_back(m);
  std::vector<std::pair<std::string, int>> ends;
  for (const auto& [state, count] : group["end_states"].items()) ends.emplace_back(state, count.get<int>());
  BarChart("End states", ends, out);
  BarChart("Final head level", Histogram(mine, "head_level", true), out);
  BarChart("Game seconds to the end", Histogram(mine, "play_time", false), out);
  out << "</section>\n";
}

}  // namespace

// Spreads the values over bins of equal width from the lowest to the highest. With `whole`, a bin
// covers whole numbers: 3 to 30 is a span of 28, so the width is 3 and there are 10 bins, labelled
// "3-5", "6-8" and so on. Otherwise there are twelve bins, or a single one when all values are
// equal.
std::vector<std::pair<std::string, int>> HistogramBars(std::vector<double> values, bool whole) {
  if (values.empty()) return {};
  const double low = *std::min_element(values.begin(), values.end());
  const double high = *std::max_element(values.begin(), values.end());
  double width = high > low ? (high - low) / BINS : 1.0;
  // Narrow bins need decimals to keep their labels apart: values from 10 to 16 give a width of
  // 0.5, hence one decimal and the labels 10.0, 10.5, 11.0. Three decimals are the limit.
  int decimals = 0;
  if (whole)
    width = std::max(1.0, std::ceil((high - low + 1.0) / BINS));
  else if (width < 1.0)
    decimals = std::min(3, static_cast<int>(std::ceil(-std::log10(width))));
  const int bins = whole ? static_cast<int>(std::ceil((high - low + 1.0) / width)) : (high > low ? BINS : 1);
  std::vector<std::pair<std::string, int>> bars(static_cast<std::size_t>(bins));
  for (int i = 0; i < bins; ++i) {
    const double from = low + i * width;
    std::string& label = bars[static_cast<std::size_t>(i)].first;
    label = LowerEnd(from, decimals);
    // The upper end is cut to the highest value, so the last label does not promise numbers that
    // did not occur.
    if (whole && width > 1.0) label.append("-").append(LowerEnd(std::min(from + width - 1.0, high), 0));
  }
  for (double v : values) {
    // The highest value can land one past the last bin: with 10 to 16 in steps of 0.5, 16 gives
    // bin 12, which the clamp moves back to 11.
    const int bin = std::clamp(static_cast<int>(std::floor((v - low) / width)), 0, bins - 1);
    ++bars[static_cast<std::size_t>(bin)].second;
  }
  return bars;
}

void WriteReportPage(const nlohmann::ordered_json& report, std::ostream& out) {
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Cube Train balance report</title><style>"
         "body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}td,th{border:1px solid #ccc;"
         "padding:2px 8px;text-align:right}figure{display:inline-block;margin:1em}</style></head><body>\n"
         "<h1>Balance report</h1>\n<p>Sheet overrides: ";
  if (report["overrides"].empty()) out << "none";
  for (const auto& o : report["overrides"]) out << "<code>" << Escaped(o.get<std::string>()) << "</code> ";
  out << "</p>\n";
  for (const auto& group : report["groups"]) GroupSection(group, report["matches"], out);
  out << "</body></html>\n";
}

}  // namespace app
