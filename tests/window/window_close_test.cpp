/*
 * Starts the real game in a virtual display, ends it with a terminate signal during a match and
 * checks how it went down. The game's process id and output go through files in a temporary
 * folder, which the test polls. A second, headless run on the same data folder then shows whether
 * the saved files can be read back.
 */
#include "tests/support/engine_fixture.hpp"
#include "tests/window/windowed_run.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Waits up to `seconds` for `done`.
template <class Done>
bool Within(double seconds, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock, so one that already holds returns true without
  // sleeping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The desktop closing the game in the middle of a match (SDL hears a terminate signal as
// the window's close): the game ends through its own loop, exits cleanly, and what it
// saved reads back without a complaint.
TEST(WindowCloseTest, ClosingInAMatchEndsTheGameCleanly) {
  if (!windowed::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so no window can open";
  test::TempFolder folder;
  const fs::path dir = folder.Path();
  const fs::path pidFile = dir / "pid", out = dir / "out.txt";
  const std::string game = std::string("'" CUBETRAIN_BINARY "' --data-dir '") + (dir / "data").string() +
                           "' --mode hunting --seed 4 --msaa 0";
  // Each exec replaces its shell, so the forked process becomes xvfb-run and the id the inner
  // shell writes stays that of the game. The escaped dollar signs keep the outer shell from
  // putting in its own id. The display number lies between 100 and 899: process id 1234 gives 100
  // + 1834 % 800 = 334.
  const std::string command =
      "exec env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
      std::to_string(100 + (getpid() + 600) % 800) + " -s '-screen 0 1280x1024x24' sh -c \"echo \\$\\$ >'" +
      pidFile.string() + "'; exec " + game + "\" >'" + out.string() + "' 2>&1";
  const pid_t runner = fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without running the test program's own
    // exit handlers.
    _exit(127);
  }
  // The window is open and the match has had a moment to run.
  const bool opened = Within(90.0, [&] { return windowed::ReadAll(out).find("window:") != std::string::npos; });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const pid_t gamePid = static_cast<pid_t>(std::atoi(windowed::ReadAll(pidFile).c_str()));
  // A missing or empty id file reads as 0, and kill with 0 would signal the test's own process
  // group.
  if (opened && gamePid > 0) kill(gamePid, SIGTERM);
  int status = 0;
  // With WNOHANG waitpid returns 0 while the runner lives and its id once it has ended, which also
  // fills in status.
  const bool ended = Within(60.0, [&] { return waitpid(runner, &status, WNOHANG) == runner; });
  // The children are cleared away before any ASSERT can leave the test.
  if (!ended) {
    if (gamePid > 0) kill(gamePid, SIGKILL);
    waitpid(runner, &status, 0);
  }
  const std::string said = windowed::ReadAll(out);
  ASSERT_TRUE(opened) << said;
  ASSERT_TRUE(ended) << "the game did not end after its window was closed\n" << said;
  // Tells a normal exit from death by a signal; the exit code has a meaning only in the first
  // case.
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_NE(said.find("frames in the window"), std::string::npos) << "it did not end through its loop\n" << said;

  const std::string again = "env ASAN_OPTIONS=detect_leaks=0 '" CUBETRAIN_BINARY "' --headless --frames 5 --data-dir '" +
                            (dir / "data").string() + "' >'" + (dir / "again.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(again.c_str()), 0) << windowed::ReadAll(dir / "again.txt");
  const std::string reread = windowed::ReadAll(dir / "again.txt");
  EXPECT_EQ(reread.find("Save file"), std::string::npos) << reread;
  EXPECT_EQ(reread.find("refused"), std::string::npos) << reread;
}

}  // namespace
