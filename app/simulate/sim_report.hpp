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
/// schema is in docs/simulate.md. `overrides` are the sheet values the run changed, as given;
/// `maxSeconds` the game seconds after which its matches were stopped.
nlohmann::ordered_json BuildReport(std::vector<MatchRecord> records, const std::vector<std::string>& overrides,
                                   double maxSeconds);

/// The records and run settings kept in a report written by `WriteReport`.
struct ReadReport {
  std::vector<MatchRecord> records;
  std::vector<std::string> overrides;
  double maxSeconds = 0.0;
};
/// Throws std::runtime_error naming the file when it is missing or damaged.
ReadReport ReadReportFolder(const std::filesystem::path& folder);

/// The reports in `folders` joined into one, as `simulate merge` writes it. Throws
/// std::runtime_error naming the folder that is missing or damaged, that was run with other
/// sheet overrides or another match limit than the first, or that holds a match (mode,
/// difficulty and seed) another folder holds too, since counting it twice would skew every
/// figure.
ReadReport MergeReportFolders(const std::vector<std::filesystem::path>& folders);

/// Writes report.json and report.html into `folder` (made when missing). Throws
/// std::runtime_error naming the file that cannot be written.
void WriteReport(const nlohmann::ordered_json& report, const std::filesystem::path& folder);

}  // namespace app
