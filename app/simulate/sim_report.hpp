#pragma once

#include "app/simulate/match_record.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// The report's file names in its folder.
inline constexpr const char* REPORT_JSON = "report.json";
inline constexpr const char* REPORT_PAGE = "report.html";

/// The balance report of `records` (any order; they are sorted by mode, difficulty and seed):
/// one group per mode and difficulty with its win rate and spreads, and every match. The
/// schema is in docs/simulate.md. `overrides` are the sheet values the run changed, as given.
nlohmann::ordered_json BuildReport(std::vector<MatchRecord> records, const std::vector<std::string>& overrides);

/// The records and overrides kept in a report written by `WriteReport`. Throws
/// std::runtime_error naming the file when it is missing or damaged.
struct ReadReport {
  std::vector<MatchRecord> records;
  std::vector<std::string> overrides;
};
ReadReport ReadReportFolder(const std::filesystem::path& folder);

/// Writes report.json and report.html into `folder` (made when missing). Throws
/// std::runtime_error naming the file that cannot be written.
void WriteReport(const nlohmann::ordered_json& report, const std::filesystem::path& folder);

}  // namespace app
