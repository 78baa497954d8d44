/*
 * Records matches played in a real window from a scripted list of inputs, then replays each
 * recording headless and expects the same summary and the same trace, byte for byte.
 * RecordWindowed makes the recording and its outputs, RunProgram does the headless run, and
 * SummaryOf strips the window run's own reports before the two are compared. The
 * WindowedReplayTest cases share one recording made before the first of them, so they read it and
 * write their own files beside it. The last test checks the script parser by itself, without
 * starting the program.
 */
#include "engine/window/input_script.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/window/windowed_run.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using windowed::OnPath;
using windowed::ReadAll;

// The summary the program printed: every line but its own "cubetrain: ..." reports.
std::string SummaryOf(const std::string& out) {
  // getline drops the line end and the loop puts it back, so the kept lines match the program's
  // output byte for byte, provided the last one ended in a newline.
  std::istringstream lines(out);
  std::string summary;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("cubetrain:", 0) != 0) summary += line + "\n";
  return summary;
}

// Output and errors go to the same file, so a refusal can be read from it as well. `args` is
// pasted into a shell command as it stands: callers quote their own paths. The result is the raw
// status of std::system, good for comparing with zero but not an exit code to read a number from.
int RunProgram(const std::string& args, const fs::path& out) {
  const std::string command = "env ASAN_OPTIONS=detect_leaks=0 '" CUBETRAIN_BINARY "' " + args + " >'" + out.string() +
                              "' 2>&1";
  return std::system(command.c_str());
}

// Plays `NAME.script` in a window under Xvfb with `args`, recording NAME.replay, the trace
// NAME.jsonl and the output NAME.txt / NAME.err. The program's exit status.
int RecordWindowed(const fs::path& dir, const std::string& name, const std::string& args) {
  // The display search starts between 100 and 899: process 1234 gives 100 + 1434 % 800 = 734.
  // Output and errors are kept in separate files here, so the summary read from NAME.txt has no
  // error text mixed in.
  const std::string command =
      "env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy "
      "xvfb-run -a -n " + std::to_string(100 + (getpid() + 200) % 800) + " -s '-screen 0 1280x1024x24' '" CUBETRAIN_BINARY
      "' --data-dir '" + (dir / (name + "-data")).string() + "' " + args + " --msaa 0 --input-script '" +
      (dir / (name + ".script")).string() + "' --record '" + (dir / (name + ".replay")).string() + "' --trace '" +
      (dir / (name + ".jsonl")).string() + "' >'" + (dir / (name + ".txt")).string() + "' 2>'" +
      (dir / (name + ".err")).string() + "'";
  return std::system(command.c_str());
}

// A Hunting match played by hand in the window under Xvfb: drags on the joystick, a tap,
// the back key, the window made smaller mid-match, then closed. Every press is a real SDL
// event through the window's own handling. The recording played headless ends the same.
class WindowedReplayTest : public ::testing::Test {
 protected:
  // Runs once for the suite in a process. Without xvfb-run the folder stays null, and that is what
  // SetUp takes as the sign to skip.
  static void SetUpTestSuite() {
    if (!OnPath("xvfb-run")) return;
    folder = new test::TempFolder();
    const fs::path dir = folder->Path();
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the program opens it. The number leading each line is a frame, and frames must not go
    // down. The press of frame 105 is still held when the window shrinks at 125, so the recording
    // also covers a drag that spans a resize.
    std::ofstream(dir / "hand.script") << "# steer with the joystick: down, turn, hold, let go\n"
                                          "4 down 270 600\n"
                                          "7 move 300 580\n"
                                          "12 move 330 540\n"
                                          "40 move 230 560\n"
                                          "70 up 230 560\n"
                                          "80 back\n"
                                          "95 back\n"
                                          "105 down 250 700\n"
                                          "115 move 200 760\n"
                                          "125 resize 480 880\n"
                                          "160 up 200 760\n"
                                          "185 quit\n";
    windowExit = RecordWindowed(dir, "hand", "--mode hunting --seed 5");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    if (!folder) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it), so no window can open";
    ASSERT_EQ(windowExit, 0) << ReadAll(Dir() / "hand.txt") << ReadAll(Dir() / "hand.err");
  }
  // Needs the folder, so it may be called only once SetUp has let the test go on.
  static fs::path Dir() { return folder->Path(); }

  static inline test::TempFolder* folder = nullptr;
  // Starts as a failure, so a run that never took place cannot pass for a good one.
  static inline int windowExit = -1;
};

TEST_F(WindowedReplayTest, AMatchPlayedByHandReplaysHeadlessToTheSameSummaryAndTrace) {
  const std::string recording = ReadAll(Dir() / "hand.replay");
  // The window's own changes are in the recording: the smaller window and the closing.
  EXPECT_NE(recording.find("resize 480 880"), std::string::npos);
  EXPECT_NE(recording.find(" quit 0 0\n"), std::string::npos);
  // The replay is told neither the mode nor the seed; it has to get them from the recording. Its
  // data folder is a different one from the window run's.
  ASSERT_EQ(RunProgram("--headless --data-dir '" + (Dir() / "replayed").string() + "' --replay '" +
                    (Dir() / "hand.replay").string() + "' --trace '" + (Dir() / "replay.jsonl").string() + "'",
                Dir() / "replay.txt"),
            0)
      << ReadAll(Dir() / "replay.txt");
  const std::string played = SummaryOf(ReadAll(Dir() / "hand.txt"));
  // ReadAll gives an empty string for a file that cannot be opened. Looking for known text first
  // keeps two empty outputs from counting as equal; the trace gets the same check below.
  EXPECT_NE(played.find("mode: Hunting"), std::string::npos) << played;
  // The replay's text is compared unfiltered, errors included, so a "cubetrain:" line printed by
  // the headless run fails the test.
  EXPECT_EQ(ReadAll(Dir() / "replay.txt"), played);
  const std::string trace = ReadAll(Dir() / "hand.jsonl");
  EXPECT_NE(trace.find("\"event\""), std::string::npos);
  EXPECT_EQ(ReadAll(Dir() / "replay.jsonl"), trace);
}

// The loading screen's pretend search decides the frame the match starts on, and the
// renderer's particles spread only in the window: neither may move the replay's match.
TEST(WindowedHomeReplayTest, AMatchStartedFromHomeReplaysHeadlessToTheSameSummaryAndTrace) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
  const test::TempFolder folder;
  const fs::path dir = folder.Path();
  // PLAY, the first mode card, then a match steered by drags, a tap where the end popup
  // shows when the train died by then (the window's real frame lengths decide), then closed.
  std::ofstream(dir / "home.script") << "300 down 270 860\n303 up 270 860\n"
                                        "400 down 270 340\n403 up 270 340\n"
                                        "700 down 270 700\n710 move 330 650\n800 move 200 700\n900 up 200 700\n"
                                        "1060 down 270 600\n1063 up 270 600\n"
                                        "1500 quit\n";
  // No --mode is given, so the match has to be reached through the scripted presses.
  ASSERT_EQ(RecordWindowed(dir, "home", "--seed 21"), 0) << ReadAll(dir / "home.txt") << ReadAll(dir / "home.err");
  ASSERT_EQ(RunProgram("--headless --replay '" + (dir / "home.replay").string() + "' --trace '" +
                           (dir / "replay.jsonl").string() + "'",
                       dir / "replay.txt"),
            0)
      << ReadAll(dir / "replay.txt");
  const std::string played = SummaryOf(ReadAll(dir / "home.txt"));
  EXPECT_NE(played.find("mode: Hunting"), std::string::npos) << played;
  EXPECT_EQ(ReadAll(dir / "replay.txt"), played);
  const std::string trace = ReadAll(dir / "home.jsonl");
  // Proof that the match got under way and something was taken in it; otherwise equal traces would
  // say little about the replay.
  EXPECT_NE(trace.find("\"stage\":\"Running\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"event\":\"take\""), std::string::npos) << trace;
  EXPECT_EQ(ReadAll(dir / "replay.jsonl"), trace);
}

TEST_F(WindowedReplayTest, AnotherBuildsOrADamagedRecordingIsRefusedSayingWhich) {
  const std::string good = ReadAll(Dir() / "hand.replay");
  // Skips the seven characters of the marker, newline included, to land on the version text; the
  // next newline ends it.
  const std::size_t build = good.find("\nbuild ") + 7;
  const std::size_t buildEnd = good.find('\n', build);
  std::string otherBuild = good;
  // The checksum is not worked out again for the new text, yet the message expected below is the
  // one about the build. The program must therefore name the other build even where the checksum
  // may be wrong too.
  otherBuild.replace(build, buildEnd - build, "9.9.9");
  std::string damaged = good;
  // The marker is three characters long, so + 4 is the second character of the field. Flipping the
  // lowest bit turns a '6' into a '7', say: the line keeps its length and only the checksum is
  // expected to tell.
  damaged[damaged.find("\nf ") + 4] ^= 1;  // a bit of the first frame's length
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"another build", otherBuild, "was recorded by cubetrain 9.9.9"},
      {"damaged", damaged, "checksum does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name becomes part of the file name, space and all, which is why the path is
    // quoted in the command.
    const fs::path file = Dir() / (std::string(c.name) + ".replay");
    std::ofstream(file, std::ios::binary) << c.bytes;
    const int status = RunProgram("--headless --replay '" + file.string() + "'", Dir() / "refused.txt");
    const std::string out = ReadAll(Dir() / "refused.txt");
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    // The refusal must also name the file it is about.
    EXPECT_NE(out.find(file.string()), std::string::npos) << out;
  }
}

TEST(InputScriptTest, ReadsEveryStepAndNamesTheLineOfABadOne) {
  const engine::InputScript script = engine::InputScript::Parse(
      "# a comment\n\n3 down 10 20.5\n3 move 11 21\n9 up 11 21\n10 back\n10 resize 400 700\n12 quit\n", "s");
  // Eight lines give six steps: the comment and the blank line count for none. Two steps may share
  // a frame, as both 3 and 10 do here.
  ASSERT_EQ(script.Steps().size(), 6u);
  EXPECT_EQ(script.Steps()[0].frame, 3u);
  EXPECT_EQ(script.Steps()[0].at, glm::vec2(10.0f, 20.5f));
  EXPECT_EQ(script.Steps()[4].kind, engine::InputScript::Step::Kind::Resize);
  // A resize carries its width and height in the same field as a press carries its point.
  EXPECT_EQ(script.Steps()[4].at, glm::vec2(400.0f, 700.0f));
  EXPECT_EQ(script.Steps()[5].kind, engine::InputScript::Step::Kind::Quit);

  // A point may lie at 0 but a size may not, and 16385 is the first whole number past the limit.
  // Words such as nan and inf, which number parsers often accept, must be refused, and so must a
  // word left over after a complete step.
  const struct {
    const char* text;
    const char* expected;
  } bad[] = {
      {"1 down 5\n", "line 1: 'down' needs a window point"},
      {"1 move -5 3\n", "'move' needs a window point"},
      {"2 back\n1 back\n", "line 2: the frames go down"},
      {"soon back\n", "'soon' is not a frame number"},
      {"1 jump\n", "expected 'down X Y'"},
      {"1 resize 0 700\n", "'resize' needs a size"},
      {"1 back now\n", "expected 'down X Y'"},
      {"1 down 3e9 nan\n", "'down' needs a window point X Y (two numbers from 0 to 16384)"},
      {"1 up inf 4\n", "'up' needs a window point"},
      {"1 move 4 16385\n", "'move' needs a window point"},
      {"1 resize 20000 700\n", "'resize' needs a size"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    try {
      engine::InputScript::Parse(c.text, "play.script");
      // Reached when Parse returns instead of throwing. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "read without complaint";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("play.script"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
