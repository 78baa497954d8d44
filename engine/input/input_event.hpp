#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Keys the game and the interface read. Escape is the device's back key.
enum class Key : std::uint8_t {
  Unknown,
  Escape,
  Return,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// The phone's back key arrives as Escape (and a desktop's Escape works as one).
inline constexpr Key BACK_KEY = Key::Escape;

/// The key's name ("Escape", "A", "F5"), for logs and tests.
std::string_view KeyName(Key key);

/// One raw input happening, as the window's backend or a test script hands it over.
/// Positions are screen pixels with the origin at the bottom-left corner, y up; the
/// backend flips the window system's top-left coordinates before pushing.
struct InputEvent {
  enum class Kind : std::uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,  ///< the system took the touch away (a call, a gesture)
    MouseDown,    ///< the left button; the mouse works as a finger
    MouseMove,
    MouseUp,
    KeyDown,      ///< also sent again for key repeat
    KeyUp,
    Text,         ///< typed text, UTF-8
  };

  Kind kind = Kind::MouseMove;
  int touchId = 0;
  glm::vec2 position{0.0f};
  Key key = Key::Unknown;
  std::string text;

  static InputEvent TouchDown(int id, glm::vec2 at) { return {Kind::TouchDown, id, at, Key::Unknown, {}}; }
  static InputEvent TouchMove(int id, glm::vec2 at) { return {Kind::TouchMove, id, at, Key::Unknown, {}}; }
  static InputEvent TouchUp(int id, glm::vec2 at) { return {Kind::TouchUp, id, at, Key::Unknown, {}}; }
  static InputEvent TouchCancel(int id) { return {Kind::TouchCancel, id, {}, Key::Unknown, {}}; }
  static InputEvent MouseDown(glm::vec2 at) { return {Kind::MouseDown, 0, at, Key::Unknown, {}}; }
  static InputEvent MouseMove(glm::vec2 at) { return {Kind::MouseMove, 0, at, Key::Unknown, {}}; }
  static InputEvent MouseUp(glm::vec2 at) { return {Kind::MouseUp, 0, at, Key::Unknown, {}}; }
  static InputEvent KeyDown(Key k) { return {Kind::KeyDown, 0, {}, k, {}}; }
  static InputEvent KeyUp(Key k) { return {Kind::KeyUp, 0, {}, k, {}}; }
  static InputEvent Text(std::string typed) { return {Kind::Text, 0, {}, Key::Unknown, std::move(typed)}; }
};

}  // namespace engine
