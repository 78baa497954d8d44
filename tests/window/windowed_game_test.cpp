#include "tests/support/engine_fixture.hpp"
#include "tests/window/windowed_run.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using windowed::OnPath;
using windowed::ReadAll;

struct Rgb {
  int r, g, b;
};

// One run of the windowed program at 540 × 960 under Xvfb, shared by the tests: a fixed
// seed and a new player, a screenshot after three seconds of real time (the launch
// loading is over, home is up), and the sound written to a file by SDL's disk driver.
class WindowedGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("xvfb-run")) return;
    folder = new test::TempFolder();
    const fs::path dir = folder->Path();
    // The program is built with the sanitizers; Mesa's and X's own allocations that
    // live to the end are none of its leaks.
    const std::string command =
        "env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=disk "
        "SDL_DISKAUDIOFILE='" + (dir / "sound.raw").string() + "' "
        // CTest runs each test in its own process, often side by side: start the search for a
        // free display number at one of this process's own, so two runs do not race for one.
        "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) + " -s '-screen 0 1280x1024x24' '" CUBETRAIN_BINARY "' --data-dir '" + (dir / "data").string() +
        "' --seed 7 --screenshot '" + (dir / "shot.png").string() + "' --after 3 --msaa 0 >'" +
        (dir / "out.txt").string() + "' 2>&1";
    exitCode = std::system(command.c_str());
    int channels = 0;
    unsigned char* data = stbi_load((dir / "shot.png").string().c_str(), &width, &height, &channels, 3);
    if (data) {
      pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
      stbi_image_free(data);
    }
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    if (!folder) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it), so no window can open";
    ASSERT_EQ(exitCode, 0) << ReadAll(folder->Path() / "out.txt");
  }

  // The picture's pixel at (x, y), counted from the top-left like a window point.
  static Rgb At(int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static std::string Describe(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  }

  static inline test::TempFolder* folder = nullptr;
  static inline int exitCode = -1;
  static inline int width = 0;
  static inline int height = 0;
  static inline std::vector<std::uint8_t> pixels;
};

TEST_F(WindowedGameTest, ScreenshotShowsTheHomeScreenOverTheShowcase) {
  ASSERT_EQ(width, 540);
  ASSERT_EQ(height, 960);
  // Not blank: the picture has many colours.
  std::vector<bool> seen(1 << 12, false);
  int distinct = 0;
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
    const int key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
    if (!seen[static_cast<std::size_t>(key)]) distinct += (seen[static_cast<std::size_t>(key)] = true);
  }
  EXPECT_GT(distinct, 50);

  struct Probe {
    const char* what;
    int x, y;
    bool (*fits)(const Rgb&);
  } probes[] = {
      // The showcase's pastel floor near the bottom, above where the banner strip comes in.
      {"floor", 40, 880, [](const Rgb& c) { return c.r > 150 && c.g > c.r && c.g > c.b && c.g < 250; }},
      // The sky above the floor, just below the top edge: light blue.
      {"sky", 330, 6, [](const Rgb& c) { return c.b > 200 && c.b > c.r + 40; }},
      // The big green play button at the bottom.
      {"play button", 160, 830, [](const Rgb& c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }},
      // A red dot on the daily reward button: a new player's reward waits.
      {"red dot", 86, 178, [](const Rgb& c) { return c.r > 180 && c.r > c.g + 100 && c.r > c.b + 100; }},
  };
  for (const Probe& p : probes) {
    const Rgb c = At(p.x, p.y);
    EXPECT_TRUE(p.fits(c)) << p.what << " at (" << p.x << ", " << p.y << ") is " << Describe(c);
  }
}

TEST_F(WindowedGameTest, SoundReachesTheDevice) {
  // Signed 16-bit stereo from the mixer: the music and the opening chime.
  const std::string raw = ReadAll(folder->Path() / "sound.raw");
  ASSERT_GT(raw.size(), 44100u) << "less than a quarter of a second of sound was written";
  int loudest = 0;
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                  static_cast<std::uint8_t>(raw[i + 1]) << 8);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 1000) << "the sound written is silent";
}

// With a mode the window opens on the match itself: the arena's floor under the camera, the
// player's cube it follows and the floating joystick where the finger is held, not the
// demonstration scene.
TEST(WindowedMatchTest, OpensOnTheMatchWithTheJoystickUnderThePress) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so no window can open";
  test::TempFolder folder;
  const fs::path dir = folder.Path();
  const std::string command =
      "env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy "
      "xvfb-run -a -n " + std::to_string(100 + (getpid() + 400) % 800) + " -s '-screen 0 1280x1024x24' '" CUBETRAIN_BINARY
      "' --data-dir '" + (dir / "data").string() + "' --mode hunting --seed 3 --screenshot '" + (dir / "shot.png").string() +
      "' --after 1 --msaa 0 --press 270,300 >'" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "out.txt");
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load((dir / "shot.png").string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(data, nullptr) << ReadAll(dir / "out.txt");
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return Rgb{data[i], data[i + 1], data[i + 2]};
  };
  const Rgb floor = at(40, 935), knob = at(270, 300), ring = at(184, 300);
  // The player's head where the camera keeps it, give or take the few pixels a frame more
  // or less of movement puts between them: a white cube seen through the light blue of its
  // starting shield, far bluer than the meadow and not the joystick's white.
  int headPixels = 0;
  for (int y = 620; y < 690; ++y)
    for (int x = 230; x < 310; ++x) {
      const Rgb c = at(x, y);
      headPixels += c.b > 230 && c.b > c.r + 25 && c.b > floor.b + 40;
    }
  stbi_image_free(data);
  ASSERT_EQ(width, 540);
  // The first arena's meadow: a pastel green, green well above red and blue.
  EXPECT_TRUE(floor.r > 170 && floor.g > floor.r + 15 && floor.g > floor.b + 40)
      << floor.r << ", " << floor.g << ", " << floor.b;
  // The knob under the finger, and the joystick's white ring around it, whiter than the meadow.
  EXPECT_TRUE(knob.r > 210 && knob.g > 210 && knob.b > 190) << knob.r << ", " << knob.g << ", " << knob.b;
  EXPECT_TRUE(ring.r > floor.r + 8 && ring.b > floor.b + 20) << ring.r << ", " << ring.g << ", " << ring.b;
  EXPECT_GT(headPixels, 60) << "no shielded head cube under the camera";
}

TEST(WindowedGameWithoutDisplayTest, SaysHowToRunInstead) {
  test::TempFolder folder;
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
                              "SDL_AUDIODRIVER=dummy '" CUBETRAIN_BINARY "' --data-dir '" +
                              (folder.Path() / "data").string() + "' >'" + (folder.Path() / "out.txt").string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = ReadAll(folder.Path() / "out.txt");
  EXPECT_NE(status, 0) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  EXPECT_NE(out.find("scripts/screenshot"), std::string::npos) << out;
}

}  // namespace
