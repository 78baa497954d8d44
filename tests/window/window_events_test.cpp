/*
 * Feeds hand-made SDL events to WindowEvents::Route and checks what the engine does with them: the
 * background and foreground notices, the audio pause, the quit request, the screen size and the
 * pointer. Send builds an event and routes it with the fixture's window sizes, which a test may
 * replace first. Notices reach the journal through a component on the Listener object, in the
 * order they arrive.
 */
#include "engine/audio/audio_system.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/window/window_events.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/window/app_switch_journal.hpp"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using engine::WindowEvents;

using Journal = test::AppSwitchJournal;

class WindowEventsTest : public test::EngineFixture {
 protected:
  WindowEventsTest() {
    // Members are initialised before this body runs, so the journal already exists when the
    // component is given it.
    Scene().CreateObject("Listener").Add<Journal>(journal);
    RunFrames(1);  // started, as a running game's components are
  }
  void Send(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    WindowEvents::Route(e, Engine(), window);
  }
  std::vector<std::string> journal;
  // Size in points, then in drawable pixels: two pixels to a point.
  WindowEvents::Window window{{540, 960}, {1080, 1920}};
};

TEST_F(WindowEventsTest, MinimisingIsTheBackgroundButLosingFocusIsNot) {
  const engine::AudioSystem& audio = engine::AudioSystem::Of(Engine());
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_LEAVE);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(audio.Paused()) << "a window behind another still plays";
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(audio.Paused());
  // Focus alone does not end the time away; the sound stays paused until the restore below.
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(audio.Paused());
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(audio.Paused());
  // Maximising or restoring a window that was never away is no return from the background
  // (no app-open ad for it).
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED);
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  // Exactly one pair: the late maximise and restore added nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_FALSE(Engine().QuitRequested());
}

TEST_F(WindowEventsTest, ClosingGoesToTheBackgroundThenQuits) {
  Send(SDL_QUIT);
  EXPECT_EQ(journal, (std::vector<std::string>{"background"})) << "the game gets its chance to save";
  EXPECT_TRUE(Engine().QuitRequested());
  EXPECT_TRUE(engine::AudioSystem::Of(Engine()).Paused()) << "nothing sounds on while the game shuts down";
}

TEST_F(WindowEventsTest, TheScreenFollowsTheDrawableAndPointersCanBeHeldBack) {
  window = {{600, 800}, {1200, 1600}};
  // The event's own size fields are zero, so the expected 1200 by 1600 has to come from the window
  // passed along.
  Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED);
  const engine::Screen& screen = engine::Screen::Of(Engine());
  EXPECT_EQ(screen.Width(), 1200);
  EXPECT_EQ(screen.Height(), 1600);
  EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 1200, 1600}));

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 300;
  click.button.y = 200;
  WindowEvents::Route(click, Engine(), window, /*realPointer=*/false);
  RunFrames(1);
  EXPECT_FALSE(engine::InputSystem::Of(Engine()).PrimaryDown()) << "scripted input is playing";
  WindowEvents::Route(click, Engine(), window);
  RunFrames(1);
  const engine::InputSystem& input = engine::InputSystem::Of(Engine());
  EXPECT_TRUE(input.PrimaryDown());
  // Points become pixels and y is counted from the bottom: x = 300 * 2 = 600, y = (800 - 200) * 2
  // = 1200.
  EXPECT_EQ(input.PrimaryPosition(), glm::vec2(600.0f, 1200.0f));
}

}  // namespace
