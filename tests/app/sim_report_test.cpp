#include "app/simulate/report_page.hpp"
#include "app/simulate/sim_report.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Bars = std::vector<std::pair<std::string, int>>;

// Every value lands once, under the bar whose label starts its range: whole numbers get bins of
// whole numbers (no two bars share a label, a top value is not shown under a lower one).
TEST(SimReportTest, HistogramBarsCountEachValueUnderItsOwnLabel) {
  const struct {
    const char* what;
    std::vector<double> values;
    bool whole;
    Bars bars;
  } cases[] = {
      {"few head levels", {9, 6, 8, 9, 8, 9}, true, {{"6", 1}, {"7", 0}, {"8", 2}, {"9", 3}}},
      {"one level", {5, 5}, true, {{"5", 2}}},
      {"a wide range of levels", {1, 2, 3, 30, 25}, true,
       {{"1-3", 3}, {"4-6", 0}, {"7-9", 0}, {"10-12", 0}, {"13-15", 0}, {"16-18", 0}, {"19-21", 0}, {"22-24", 0},
        {"25-27", 1}, {"28-30", 1}}},
      {"match times", {0.0, 120.0, 300.0}, false,
       {{"0", 1}, {"25", 0}, {"50", 0}, {"75", 0}, {"100", 1}, {"125", 0}, {"150", 0}, {"175", 0}, {"200", 0},
        {"225", 0}, {"250", 0}, {"275", 1}}},
      {"nothing", {}, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(app::HistogramBars(c.values, c.whole), c.bars) << c.what;
}

// Times a fraction of a second apart still get labels that tell their bars apart, each no
// higher than the times counted under it.
TEST(SimReportTest, HistogramBarsOfCloseTimesHaveDistinctLabels) {
  const Bars bars = app::HistogramBars({120.017, 120.017, 120.217}, false);
  ASSERT_EQ(bars.size(), 12u);
  EXPECT_EQ(bars.front(), (std::pair<std::string, int>{"120.01", 2}));
  EXPECT_EQ(bars.back(), (std::pair<std::string, int>{"120.20", 1}));
  for (std::size_t i = 1; i < bars.size(); ++i) EXPECT_NE(bars[i].first, bars[i - 1].first);
}

app::MatchRecord Match(std::uint64_t seed, int difficulty, double playTime) {
  app::MatchRecord r;
  r.seed = seed;
  r.mode = "Hunting";
  r.difficulty = difficulty;
  r.endState = seed % 2 ? "Win" : "Die";
  r.playTime = playTime;
  r.headLevel = static_cast<int>(seed) + 3;
  return r;
}

class MergeTest : public ::testing::Test {
 protected:
  std::filesystem::path Shard(const std::string& name, std::vector<app::MatchRecord> records, double maxSeconds = 60.0,
                              std::vector<std::string> overrides = {}) {
    const std::filesystem::path folder = root.Path() / name;
    app::WriteReport(app::BuildReport(std::move(records), overrides, maxSeconds), folder);
    return folder;
  }
  std::string Refusal(const std::vector<std::filesystem::path>& folders) {
    try {
      app::MergeReportFolders(folders);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "merged";
  }
  test::TempFolder root;
};

// Shards of one sweep join into the report of the whole sweep, its limit kept.
TEST_F(MergeTest, ShardsJoinIntoTheWholeRunsReport) {
  const auto a = Shard("a", {Match(1, 2, 30.5), Match(3, 2, 60.0)});
  const auto b = Shard("b", {Match(2, 2, 12.25), Match(2, 4, 40.0)});  // the same seed at another difficulty
  app::ReadReport merged = app::MergeReportFolders({a, b});
  EXPECT_EQ(merged.maxSeconds, 60.0);
  const auto whole =
      app::BuildReport({Match(1, 2, 30.5), Match(2, 2, 12.25), Match(3, 2, 60.0), Match(2, 4, 40.0)}, {}, 60.0);
  EXPECT_EQ(app::BuildReport(std::move(merged.records), merged.overrides, merged.maxSeconds), whole);
  EXPECT_EQ(whole["max_seconds"], 60.0);
  EXPECT_EQ(whole["groups"][0]["matches"], 3);
  EXPECT_EQ(whole["groups"][0]["play_time"]["median"], 30.5);
}

// A match in two folders (the same shard given twice, overlapping shards) or shards run with
// other settings would make a report whose figures no single run gives.
TEST_F(MergeTest, RefusesFoldersThatDoNotMakeOneRun) {
  const auto a = Shard("a", {Match(1, 2, 30.5), Match(3, 2, 60.0)});
  const auto overlap = Shard("overlap", {Match(2, 2, 1.0), Match(3, 2, 60.0)});
  const auto shorter = Shard("shorter", {Match(2, 2, 10.0)}, 10.0);
  const auto changed = Shard("changed", {Match(2, 2, 10.0)}, 60.0, {"GameSettings.0.trainSpeed=9"});
  EXPECT_NE(Refusal({a, a}).find("both hold the Hunting match of seed 1 at difficulty 2"), std::string::npos);
  const std::string overlapping = Refusal({a, overlap});
  EXPECT_NE(overlapping.find(a.string() + " and " + overlap.string()), std::string::npos) << overlapping;
  EXPECT_NE(Refusal({a, shorter}).find(shorter.string() + " was run with other --max-seconds"), std::string::npos);
  EXPECT_NE(Refusal({a, changed}).find("other sheet overrides"), std::string::npos);
}

}  // namespace
