#include "tests/support/engine_fixture.hpp"
#include "tests/window/windowed_run.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A second of a Survival match in the window, its sound written to a file by SDL's disk
// driver: the match's music and effects reach the device, and keep sounding to the end.
TEST(WindowedMatchSoundTest, ASecondOfAMatchIsHeard) {
  if (!windowed::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so no window can open";
  test::TempFolder folder;
  const fs::path dir = folder.Path();
  const std::string command =
      "env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=disk "
      "SDL_DISKAUDIOFILE='" + (dir / "sound.raw").string() + "' xvfb-run -a -n " +
      std::to_string(100 + (getpid() + 200) % 800) + " -s '-screen 0 1280x1024x24' '" CUBETRAIN_BINARY
      "' --data-dir '" + (dir / "data").string() + "' --mode survival --seed 5 --screenshot '" +
      (dir / "shot.png").string() + "' --after 1 --msaa 0 --press 270,600 >'" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << windowed::ReadAll(dir / "out.txt");
  // Stereo at 44.1 kHz: the last quarter of a second is while the match plays.
  const windowed::RawSound sound = windowed::MeasureRaw(windowed::ReadAll(dir / "sound.raw"), 2 * 11025);
  ASSERT_GT(sound.samples, 2u * 44100u) << "less than a second of sound was written";
  EXPECT_GT(sound.loudest, 2000) << "the sound written is silent";
  EXPECT_GT(sound.tailRms, 300.0) << "the music is not playing as the match goes on";
}

}  // namespace
