#include "engine/audio/audio_system.hpp"
#include "engine/core/scene.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/windowed_driver.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/window/app_switch_journal.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = test::AppSwitchJournal;

// Mesa keeps some of what its software OpenGL allocates until the process ends; that is
// none of the game's leaks. (The game's own code is checked for leaks by every other suite.)
struct IgnoreLeaks {
#if defined(__SANITIZE_ADDRESS__)
  IgnoreLeaks() { __lsan_disable(); }
  ~IgnoreLeaks() { __lsan_enable(); }
#endif
};

Uint32 PushWindowEvent(Uint32, void* event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(reinterpret_cast<std::uintptr_t>(event));
  SDL_PushEvent(&e);
  return 0;  // once
}

// The driver's loop in a real window on SDL's offscreen driver (Mesa's software OpenGL,
// no display needed), with window events pushed as the desktop would send them.
class WindowedDriverTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    try {
      engine::WindowDefinition def;
      def.multisamples = 0;
      window = std::make_unique<engine::SdlWindow>(def);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no offscreen OpenGL window here: " << e.what();
    }
    SDL_InitSubSystem(SDL_INIT_TIMER);
    Scene().CreateObject("Listener").Add<Journal>(journal);
    RunFrames(1);  // started, as a running game's components are
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_TIMER); }

  IgnoreLeaks ignoreLeaks;  // first: it outlives the window
  std::unique_ptr<engine::SdlWindow> window;
  std::vector<std::string> journal;
};

TEST_F(WindowedDriverTest, AMinimisedGameRunsNoFramesAndIsSilentUntilRestored) {
  engine::WindowedDriver driver(Engine(), *window);
  // Minimised from the start, restored 0.4 s later; the run ends 0.7 s in.
  PushWindowEvent(0, reinterpret_cast<void*>(std::uintptr_t{SDL_WINDOWEVENT_MINIMIZED}));
  bool pausedWhileAway = false;
  SDL_AddTimer(400, [](Uint32 interval, void* paused) {
    *static_cast<bool*>(paused) = engine::AudioSystem::Of().Paused();
    return PushWindowEvent(interval, reinterpret_cast<void*>(std::uintptr_t{SDL_WINDOWEVENT_RESTORED}));
  }, &pausedWhileAway);
  engine::WindowedRun run;
  run.stopAfterSeconds = 0.7;
  run.realPointer = false;
  driver.Run(run);
  EXPECT_EQ(journal, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_TRUE(pausedWhileAway);
  EXPECT_FALSE(engine::AudioSystem::Of(Engine()).Paused());
  // The time away counts on the real clock but the game did not play through it.
  EXPECT_GT(Clock().RealTime(), 0.6);
  EXPECT_LT(Clock().GameTime(), Clock().RealTime() - 0.2);
}

// --after and --screenshot end the run on time even when the window stays minimised.
TEST_F(WindowedDriverTest, ARunEndsOnTimeWhileMinimisedWithNothingDrawn) {
  engine::WindowedDriver driver(Engine(), *window);
  PushWindowEvent(0, reinterpret_cast<void*>(std::uintptr_t{SDL_WINDOWEVENT_MINIMIZED}));
  // A driver that forgets its end would wait for ever; this closes it after 5 s instead.
  const SDL_TimerID closer = SDL_AddTimer(5000, [](Uint32, void*) -> Uint32 {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
  }, nullptr);
  engine::WindowedRun run;
  run.stopAfterSeconds = 0.3;
  run.realPointer = false;
  bool drawn = false;
  run.atLastFrame = [&] { drawn = true; };
  const Uint64 start = SDL_GetTicks64();
  driver.Run(run);
  SDL_RemoveTimer(closer);
  EXPECT_LT(SDL_GetTicks64() - start, 3000u);
  EXPECT_FALSE(Engine().QuitRequested());
  EXPECT_FALSE(drawn);
}

}  // namespace
