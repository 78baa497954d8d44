#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_queue.hpp"

#include <glm/glm.hpp>

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ReplayTap;

enum class TouchStage { Down, Moving, Resting, Up, Lost };

/// A finger on the screen this frame. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
  int id = 0;
  TouchStage phase = TouchStage::Down;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          ///< movement since the last frame
  glm::vec2 startPosition{0.0f};  ///< where it went down

  bool IsDown() const { return phase != TouchStage::Up && phase != TouchStage::Lost; }
};

/// Something typed this frame, in order: a piece of text, or an editing key (`key`
/// set, `text` empty) such as Backspace, Left or Return.
struct TypedInput {
  Key key = Key::Unknown;
  std::string text;
};

/// Touches, the mouse and keys, read once at the start of every frame from the input
/// queue (`Queue`), so that everything in a frame sees the same input.
///
/// The mouse works as a finger (touch id `MOUSE_TOUCH_ID`), so desktop play and touch
/// play take the same paths. Each finger changes phase at most once a frame: a finger
/// that goes down and lifts within one frame is seen down in that frame and lifting in
/// the next, so no press is ever lost; moves within a frame add up.
///
/// The primary pointer is the finger that went down while no other counted finger was
/// down; its down, held and up come in pairs, and other fingers never take over from
/// it. With multi-touch off only such a first finger counts: fingers that go down
/// while it is held are ignored until they lift.
class InputSystem final : public Subsystem {
 public:
  static constexpr int MOUSE_TOUCH_ID = -1;

  explicit InputSystem(Engine& engine);
  /// The input system of `engine`, added on first use.
  static InputSystem& Of(Engine& engine = Engine::Current());

  /// Where input waits to be read: the window's backend and scripted input push here.
  InputQueue& Queue() { return queue; }
  /// `tap` sees (and may replace) each frame's input as it is taken (nullptr: none).
  /// The caller owns it and detaches it before it goes.
  void SetReplayTap(ReplayTap* replayTap) { tap = replayTap; }

  void BeginFrame() override;

  // Touches this frame (down, or lifted this frame), in the order they went down.
  std::size_t TouchCount() const { return touches.size(); }
  /// Throws std::out_of_range when `index` is not below `TouchCount()`.
  const Touch& TouchAt(std::size_t index) const;
  const std::vector<Touch>& Touches() const { return touches; }
  /// The touch with this id, or nullptr.
  const Touch* FindTouch(int id) const;

  // The primary pointer.
  bool PrimaryDown() const { return primaryDown; }
  bool PrimaryHeld() const { return primaryHeld; }
  bool PrimaryUp() const { return primaryUp; }
  /// Where the primary pointer is, or was last (the mouse's hover position counts);
  /// (0, 0) before any pointer was seen.
  glm::vec2 PrimaryPosition() const { return pointerPosition; }
  /// True once any pointer position has been seen.
  bool HasPointerPosition() const { return pointerSeen; }
  /// The primary touch this frame, or nullptr.
  const Touch* PrimaryTouch() const;

  bool MultiTouch() const { return multiTouch; }
  /// Fingers already down keep counting or not as they did; new ones follow the switch.
  void SetMultiTouch(bool on) { multiTouch = on; }

  /// The key went down this frame (a repeat does not count).
  bool KeyDown(Key key) const { return keysDown.test(Index(key)); }
  bool KeyHeld(Key key) const { return keysHeld.test(Index(key)); }
  bool KeyUp(Key key) const { return keysUp.test(Index(key)); }
  /// The back key (Escape) went down this frame.
  bool BackPressed() const { return KeyDown(BACK_KEY); }
  /// Text and editing keys typed this frame, in order (key repeats included).
  const std::vector<TypedInput>& Typing() const { return typing; }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  void StartFrame();
  void Apply(InputEvent& event);
  bool MustWait(const InputEvent& event, bool keyboardWaiting) const;
  static bool IsKeyboard(const InputEvent& event);
  void TouchDown(int id, glm::vec2 at);
  void TouchMove(int id, glm::vec2 at);
  void TouchLift(int id, glm::vec2 at, bool cancelled);
  void KeyEvent(Key key, bool down);
  Touch* Find(int id);
  bool IsIgnored(int id) const;
  static int TouchIdOf(const InputEvent& event);

  Engine& engine;
  InputQueue queue;
  ReplayTap* tap = nullptr;
  static constexpr std::size_t ROOM = 32;
  std::vector<InputEvent> due;      // this frame's events (reused)
  std::vector<InputEvent> waiting;  // events held back for the next frame
  std::vector<InputEvent> fresh;    // with a replay tap: the events taken this frame
  std::vector<Touch> touches;
  std::vector<int> ignored;         // fingers that do not count (multi-touch off)
  std::vector<int> changed;         // fingers that went down or lifted this frame
  std::vector<TypedInput> typing;
  std::bitset<static_cast<std::size_t>(Key::Count)> keysDown, keysHeld, keysUp, keysChanged;
  std::optional<int> primaryId;
  glm::vec2 pointerPosition{0.0f};
  bool pointerSeen = false;
  bool primaryDown = false;
  bool primaryHeld = false;
  bool primaryUp = false;
  bool multiTouch = true;
};

}  // namespace engine
