#include "app/match_summary.hpp"
#include "app/replay_run.hpp"
#include "engine/input/replay_file.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Plain(const app::MatchSummary& s) {
  std::ostringstream out;
  app::WritePlain(s, out);
  return out.str();
}

app::RunnerDefinition RunIn(const std::filesystem::path& data) {
  app::RunnerDefinition def;
  def.dataDir = data;
  def.assetsDir = test::SourceDir() / "data";
  def.seed = 11;
  return def;
}

// The recording starts from a profile that already has a match behind it, so the
// replay only ends the same if the kept files come back too.
TEST(ReplayRunTest, ARecordedBotMatchReplaysToTheSameSummaryAndTrace) {
  test::TempFolder data, place, work;
  app::RunnerDefinition warmUp = RunIn(data.Path());
  warmUp.mode = GameMode::Hunting;
  warmUp.bot = true;
  warmUp.maxSeconds = 2.0;
  app::RunHeadlessGame(warmUp);

  app::RunnerDefinition def = RunIn(data.Path());
  def.mode = GameMode::Survival;
  def.bot = true;
  def.maxSeconds = 8.0;
  def.trace = work.Path() / "recorded.jsonl";
  const std::filesystem::path file = work.Path() / "match.replay";
  const app::MatchSummary recorded = app::RecordHeadlessGame(def, file);

  const app::MatchSummary replayed =
      app::ReplayHeadlessGame(file, {place.Path() / "data", def.assetsDir, work.Path() / "replayed.jsonl"});
  EXPECT_EQ(Plain(replayed), Plain(recorded));
  const std::string trace = Read(work.Path() / "recorded.jsonl");
  EXPECT_GT(trace.size(), 0u);
  EXPECT_EQ(Read(work.Path() / "replayed.jsonl"), trace);
  EXPECT_NE(replayed.dataFolder, recorded.dataFolder);
}

TEST(ReplayRunTest, ARunThatLeavesTheRecordingOrAUsedFolderIsRefused) {
  test::TempFolder data, work;
  app::RunnerDefinition def = RunIn(data.Path());
  def.frames = 90;
  const std::filesystem::path file = work.Path() / "home.replay";
  app::RecordHeadlessGame(def, file);
  const auto refusal = [&](const std::filesystem::path& folder) -> std::string {
    try {
      app::ReplayHeadlessGame(file, {folder, def.assetsDir, {}});
    } catch (const engine::ReplayError& e) {
      return e.what();
    }
    return "played";
  };
  EXPECT_NE(refusal(data.Path()).find("needs an empty data folder"), std::string::npos) << refusal(data.Path());

  const struct {
    const char* name;
    std::function<void(engine::ReplayFile&)> change;
    const char* expected;
  } cases[] = {
      {"a frame twice as long", [](engine::ReplayFile& r) { r.frames[40].realSeconds *= 2.0; }, "frame 41 lasted"},
      {"frames missing", [](engine::ReplayFile& r) { r.frames.resize(50); }, "went on past the recording's 50"},
      {"frames left over", [](engine::ReplayFile& r) { r.frames.push_back(r.frames.back()); }, "the run ended after"},
  };
  const engine::ReplayFile original = engine::ReplayFile::Read(file, app::ReplayBuild());
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ReplayFile changed = original;
    c.change(changed);
    changed.Write(file);
    const std::string what = refusal(work.Path() / ("fresh" + std::to_string(run++)));
    EXPECT_NE(what.find(c.expected), std::string::npos) << what;
  }
}

}  // namespace
