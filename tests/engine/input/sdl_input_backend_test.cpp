/*
 * Builds SDL events by hand and checks which engine events SdlInputBackend::Translate queues for
 * them. The window's size in points and in pixels is passed in, so no window has to be opened.
 * Mouse and finger positions must come out in pixels with y counted upwards, and events the game
 * has no use for must leave the queue empty.
 */
#include "engine/input/input_queue.hpp"
#include "engine/input/sdl_input_backend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using engine::SdlInputBackend;

// A 540 × 960 point window drawn at twice the pixels (a high-DPI screen).
const glm::vec2 WINDOW{540.0f, 960.0f};
const glm::vec2 PIXELS{1080.0f, 1920.0f};

// Uses a new queue for each call, so the result holds only what this one event led to.
std::vector<InputEvent> Translate(const SDL_Event& e) {
  engine::InputQueue queue;
  SdlInputBackend::Translate(e, WINDOW, PIXELS, queue);
  std::vector<InputEvent> out;
  queue.TakeDue(1000, out);
  return out;
}

// The event is zeroed first, so fields not set here are 0. The defaults describe a real mouse's
// left button.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(SdlInputBackendTest, PositionsBecomeScreenPixelsFromTheBottomLeft) {
  auto down = Translate(Button(SDL_MOUSEBUTTONDOWN, 10, 0));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(down[0].position, glm::vec2(20.0f, 1920.0f)) << "the top row of points is the top of the screen";
  // Points are doubled and y is turned over: 270 x 2 = 540, and 1920 - 960 x 2 = 0.
  EXPECT_EQ(Translate(Button(SDL_MOUSEBUTTONUP, 270, 960))[0].position, glm::vec2(540.0f, 0.0f));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: 0.25 x 1080 = 270, and (1 - 0.75) x
  // 1920 = 480.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  auto touch = Translate(finger);
  ASSERT_EQ(touch.size(), 1u);
  EXPECT_EQ(touch[0].kind, InputEvent::Kind::TouchDown);
  EXPECT_EQ(touch[0].touchId, 7);
  EXPECT_EQ(touch[0].position, glm::vec2(270.0f, 480.0f));
}

TEST(SdlInputBackendTest, OnlyWhatTheGameReadsIsQueued) {
  EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)).empty())
      << "the mouse SDL makes up from a touch would count the touch twice";
  EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)).empty());

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  auto back = Translate(key);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].key, engine::BACK_KEY);
  // A key the engine has no name for is dropped, not queued as an unknown key.
  key.key.keysym.sym = SDLK_CAPSLOCK;
  EXPECT_TRUE(Translate(key).empty());
  EXPECT_EQ(SdlInputBackend::KeyOf(SDLK_q), engine::Key::Q);
  EXPECT_EQ(SdlInputBackend::KeyOf(SDLK_7), engine::Key::Digit7);
  EXPECT_EQ(SdlInputBackend::KeyOf(SDLK_F12), engine::Key::F12);
}

}  // namespace
