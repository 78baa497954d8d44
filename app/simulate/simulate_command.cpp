/*
 * Runs the simulator's command line: a normal run, `merge`, `soak`, or the single match of a child
 * process. A normal run checks its settings, starts this same program once per seed with `--one`,
 * and reads each match's record from the last line of the child's output. Parent and child
 * therefore share the option names, the layout of the work folder and the form of that line, and
 * these must change together. The records then go through BuildReport and WriteReport, as they do
 * for a merge.
 */
#include "app/simulate/simulate_command.hpp"

#include "app/match_runner.hpp"
#include "app/simulate/child_pool.hpp"
#include "app/simulate/match_record.hpp"
#include "app/simulate/sheet_override.hpp"
#include "app/simulate/soak_command.hpp"
#include "app/simulate/sim_report.hpp"
#include "config/serializable_set.hpp"
#include "engine/core/build_settings.hpp"
#include "match/train_manager.hpp"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

// Filled by RunSimulate for the parent, the child and the merge alike; each reads just the fields
// it needs.
struct SimulateOptions {
  std::string mode = "survival";
  // 0 means not given, as the parser accepts positive numbers only.
  int matches = 0;
  // Empty means not asked for, in which case DifficultyOf supplies the default.
  std::optional<int> difficulty;
  double maxSeconds = 300.0;
  int jobs = 1;
  std::filesystem::path out = "simulation";
  std::string shard;
  std::vector<std::string> overrides;
  std::filesystem::path assets;
  // A single match in this process (what the simulator runs per child).
  bool one = false;
  std::uint64_t seed = 1;
  std::filesystem::path work;
  std::vector<std::filesystem::path> mergeFolders;
};

// Any other name gives Survival, so unknown names must be stopped earlier, as the parser's list of
// modes does.
GameMode ModeOf(const std::string& name) {
  if (name == "hunting") return GameMode::Hunting;
  if (name == "event") return GameMode::Event;
  return GameMode::Survival;
}

// The opponents' difficulty row a fresh profile meets, or the one asked for: Survival always
// plays row 1; the other modes play the win streak plus the base difficulty.
int DifficultyOf(const SimulateOptions& o) {
  if (ModeOf(o.mode) == GameMode::Survival) return 1;
  return o.difficulty.value_or(TrainManager::HUNTING_DIFFICULTY);
}

// The profile folder and trace carry the seed in their names, so children playing at once in one
// work folder stay apart.
int PlayOne(const SimulateOptions& o) {
  RunnerDefinition run;
  run.dataDir = o.work / ("seed-" + std::to_string(o.seed));
  run.trace = o.work / ("seed-" + std::to_string(o.seed) + ".trace");
  run.assetsDir = o.assets;
  run.seed = o.seed;
  run.mode = ModeOf(o.mode);
  run.bot = true;
  run.maxSeconds = o.maxSeconds;
  const int difficulty = DifficultyOf(o);
  // The row played is the base plus the win streak, so the streak is worked back from the row. It
  // is negative for a row below the base.
  if (ModeOf(o.mode) != GameMode::Survival) run.winStreak = difficulty - TrainManager::HUNTING_DIFFICULTY;
  const MatchSummary summary = RunHeadlessGame(run);
  // The leading newline gives the record a line of its own even after unfinished output. It must
  // stay the last thing printed, because ReadChildRecord takes the last line that is not empty.
  std::cout << "\n" << ToJson(RecordOf(summary, difficulty, run.trace)).dump() << "\n";
  return 0;
}

// "K/N" with 1 <= K <= N; throws with what is wrong.
std::pair<int, int> ShardOf(const std::string& text) {
  // Both numbers must use up their whole side of the slash: in "2/4x" stoi reads one character of
  // two, so the text is refused. A side that is no number makes stoi throw, which ends in the same
  // message. As 1 <= K <= N, N is at least 1 and the seed loop in ChildrenOf moves forward.
  const std::size_t slash = text.find('/');
  try {
    if (slash != std::string::npos) {
      std::size_t usedK = 0, usedN = 0;
      const int k = std::stoi(text.substr(0, slash), &usedK);
      const int n = std::stoi(text.substr(slash + 1), &usedN);
      if (usedK == slash && usedN == text.size() - slash - 1 && k >= 1 && k <= n) return {k, n};
    }
  } catch (const std::exception&) {
  }
  throw std::runtime_error("--shard '" + text + "' is not K/N with 1 <= K <= N");
}

// The shortest text that reads back as the same number, so a child stops where the report says.
std::string ExactText(double value) {
  // The shortest form of a double fits easily in 64 characters. std::to_string would cut the
  // number to six decimals.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Finds the child's last line that is not empty: the record after a success, or a hint for the
// error message after a failure. A code of 137 is told as signal 9, and 3 as exit 3.
MatchRecord ReadChildRecord(const std::filesystem::path& output, std::uint64_t seed, int code) {
  std::ifstream in(output);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  const std::string where = "the match of seed " + std::to_string(seed);
  // RunChildren gives 128 + the signal for a child that was killed.
  const std::string how = code > 128 ? "was killed by signal " + std::to_string(code - 128)
                                     : "failed (exit " + std::to_string(code) + ")";
  if (code != 0)
    throw std::runtime_error(where + " " + how + (last.empty() ? "" : ": " + last) + "\nIts output is in " +
                             output.string());
  // A child that ended with 0 but printed nothing leaves `last` empty, which is not JSON and so is
  // reported as a missing record.
  const nlohmann::json record = nlohmann::json::parse(last, nullptr, false);
  if (record.is_discarded())
    throw std::runtime_error(where + " printed no record at its end; its output is in " + output.string());
  return RecordFromJson(record);
}

// A level the sheet lacks would be played as its last row while the report names the one asked.
void CheckDifficultyRow(const SerializableSet& sheets, int difficulty) {
  // Kept for the error message, so the user sees how far the sheet goes.
  int highest = 0;
  for (const DifficultyLevelSheet& row : sheets.DifficultyLevels) {
    if (row.level == difficulty) return;
    highest = std::max(highest, row.level);
  }
  throw std::runtime_error("--difficulty " + std::to_string(difficulty) + ": the DifficultyLevels sheet has no level " +
                           std::to_string(difficulty) + " (its highest is " + std::to_string(highest) +
                           "), so the opponents would play another row");
}

std::vector<ChildRun> ChildrenOf(const SimulateOptions& o, int shard, int shards, const std::filesystem::path& work,
                                 bool overridden) {
  // This very program, by the path it was started from.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<ChildRun> children;
  // Each shard takes every `shards`-th seed from its own number: with 10 matches, shard 2 of 3
  // plays 2, 5 and 8. The shards share no seed and together cover 1 to N. A shard number above the
  // match count gives no children.
  for (int seed = shard; seed <= o.matches; seed += shards) {
    ChildRun child;
    child.arguments = {self, "simulate", "--one", "--seed", std::to_string(seed), "--mode", o.mode,
                       "--max-seconds", ExactText(o.maxSeconds), "--work", work.string()};
    // Passed only when a changed asset folder exists; otherwise the child's `assets` stays empty.
    if (overridden) child.arguments.insert(child.arguments.end(), {"--assets", (work / "assets").string()});
    // Left out when not asked for, so the child falls back to the same default through
    // DifficultyOf.
    if (o.difficulty) child.arguments.insert(child.arguments.end(), {"--difficulty", std::to_string(*o.difficulty)});
    child.output = work / ("seed-" + std::to_string(seed) + ".out");
    children.push_back(std::move(child));
  }
  return children;
}

int Simulate(const SimulateOptions& o) {
  const auto [shard, shards] = o.shard.empty() ? std::pair{1, 1} : ShardOf(o.shard);
  // Asking for row 1 is accepted, since that is what Survival plays anyway.
  if (o.difficulty && ModeOf(o.mode) == GameMode::Survival && *o.difficulty != 1)
    throw std::runtime_error("--difficulty: Survival always plays difficulty row 1");
  std::vector<SheetOverride> overrides;
  for (const std::string& text : o.overrides) overrides.push_back(ParseOverride(text));
  const std::filesystem::path shipped = engine::AssetFolder::Resolve();
  // Runs without overrides too: it checks the configuration and gives the sheets in which the
  // difficulty is looked up.
  const SerializableSet sheets = OverriddenSheets(shipped, overrides);
  if (o.difficulty && ModeOf(o.mode) != GameMode::Survival) CheckDifficultyRow(sheets, *o.difficulty);
  // Made only once the run is known to be sound, so a refused one leaves nothing behind.
  const std::filesystem::path work = o.out / ("work-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  // Must be complete before the children start, as they load their assets from it.
  if (!overrides.empty()) WriteOverriddenAssets(shipped, sheets, work / "assets");
  const std::vector<ChildRun> children = ChildrenOf(o, shard, shards, work, !overrides.empty());
  const auto started = std::chrono::steady_clock::now();
  const std::vector<int> codes = RunChildren(children, o.jobs);
  std::vector<MatchRecord> records;
  // Repeats the seed sequence of ChildrenOf: for shard 2 of 3, i = 2 gives 2 + 2 * 3 = 8. The exit
  // codes are matched to the children by index. The first bad child throws, so no report is made
  // from part of the matches.
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::uint64_t seed = static_cast<std::uint64_t>(shard) + i * static_cast<std::uint64_t>(shards);
    records.push_back(ReadChildRecord(children[i].output, seed, codes[i]));
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  WriteReport(BuildReport(std::move(records), o.overrides, o.maxSeconds), o.out);
  // Reached only on success. After a failed match the work folder stays, because the error message
  // points to the output in it.
  std::filesystem::remove_all(work);
  std::cout << "cubetrain simulate: " << children.size() << " matches in " << wall << " s on " << o.jobs
            << " processes; report in " << (o.out / REPORT_JSON).string() << " and " << (o.out / REPORT_PAGE).string()
            << "\n";
  return 0;
}

// Rebuilds the report from the single matches, so medians and win rates are those of the joined
// set and not averages of the shards' figures.
int Merge(const SimulateOptions& o) {
  ReadReport merged = MergeReportFolders(o.mergeFolders);
  WriteReport(BuildReport(std::move(merged.records), merged.overrides, merged.maxSeconds), o.out);
  std::cout << "cubetrain simulate merge: report in " << (o.out / REPORT_JSON).string() << "\n";
  return 0;
}

}  // namespace

int RunSimulate(int argc, const char* const* argv) {
  SimulateOptions o;
  CLI::App cli{"Play many headless matches with the bot and report how they went.", "cubetrain simulate"};
  // No subcommand means a normal run or a child's single match.
  cli.require_subcommand(0, 1);
  cli.add_option("--mode", o.mode, "hunting, survival or event (default survival)")
      ->check(CLI::IsMember({"hunting", "survival", "event"}));
  cli.add_option("--matches", o.matches, "Matches to play, seeds 1 to N")->check(CLI::PositiveNumber);
  cli.add_option("--difficulty", o.difficulty, "The opponents' difficulty row (default: a fresh profile's)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--max-seconds", o.maxSeconds, "Game seconds after which a match is stopped (default 300)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--jobs", o.jobs, "Processes playing at once (default 1)")->check(CLI::PositiveNumber);
  cli.add_option("--out", o.out, "Folder of the report (default ./simulation)");
  cli.add_option("--shard", o.shard, "Play only the K-th of N slices of the seeds: K/N");
  cli.add_option("--set", o.overrides, "Override a sheet value for this run: Sheet.row.column=value (repeatable)");
  // The empty group name keeps this option and the three below out of the help text.
  cli.add_flag("--one", o.one, "Play the one match of --seed here (what each process runs)")->group("");
  cli.add_option("--seed", o.seed)->group("");
  cli.add_option("--work", o.work)->group("");
  cli.add_option("--assets", o.assets)->group("");
  CLI::App* merge = cli.add_subcommand("merge", "Join the reports in the folders into one in --out");
  merge->add_option("folders", o.mergeFolders, "Report folders")->required()->check(CLI::ExistingDirectory);
  // Writes to the same field as the main `--out`, so Merge finds the folder in either case.
  merge->add_option("--out", o.out, "Folder of the joined report (default ./simulation)");
  SoakDefinition soak;
  CLI::App* soakCommand = cli.add_subcommand("soak", "Play many matches over every mode in this one process");
  soakCommand->add_option("--matches", soak.matches, "Matches to play")->required()->check(CLI::PositiveNumber);
  soakCommand->add_option("--seed", soak.seed, "Seed of the first match; the later ones are drawn from it");
  soakCommand->add_option("--max-seconds", soak.maxSeconds, "Game seconds per match (default 300)")
      ->check(CLI::PositiveNumber);
  soakCommand->add_option("--data-dir", soak.dataDir, "Folder of the profile (use a fresh one)")->required();
  try {
    cli.parse(argc, argv);
    // Checked by hand because merge, soak and `--one` do without `--matches`. Thrown inside the
    // try, it ends like any other command line error.
    if (!merge->parsed() && !soakCommand->parsed() && !o.one && o.matches == 0) throw CLI::RequiredError("--matches");
  } catch (const CLI::ParseError& e) {
    // CLI11 reports `--help` as an exception with exit code 0; cli.exit prints the help and
    // returns that code.
    if (e.get_exit_code() == 0) return cli.exit(e);
    std::cerr << "cubetrain simulate: " << e.what() << "\nRun 'cubetrain simulate --help' for the options.\n";
    return 2;
  }
  // Failures while running give 1, which sets them apart from the 2 of a bad command line.
  try {
    if (soakCommand->parsed()) return RunSoak(soak);
    if (o.one) return PlayOne(o);
    return merge->parsed() ? Merge(o) : Simulate(o);
  } catch (const std::exception& e) {
    std::cerr << "cubetrain simulate: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
