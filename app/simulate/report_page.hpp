#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

namespace app {

/// Writes `report` (as `BuildReport` makes it) as one self-contained HTML page: a table per
/// mode and difficulty and SVG bar charts of end states, head levels and match times.
void WriteReportPage(const nlohmann::ordered_json& report, std::ostream& out);

}  // namespace app
