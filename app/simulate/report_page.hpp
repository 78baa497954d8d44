#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// Writes `report` (as `BuildReport` makes it) as one self-contained HTML page: a table per
/// mode and difficulty and SVG bar charts of end states, head levels and match times.
void WriteReportPage(const nlohmann::ordered_json& report, std::ostream& out);

/// A histogram of `values` in up to 12 bins, as (label, count) bars: every value is counted once,
/// in the bin whose label is its range's lower end. With `whole` (values that are whole numbers,
/// such as head levels) each bin covers whole numbers only, labelled "a" or "a-b"; otherwise the
/// bins are equal and labelled to as many decimals (up to 3) as tell them apart.
std::vector<std::pair<std::string, int>> HistogramBars(std::vector<double> values, bool whole);

}  // namespace app
