/*
 * Plays scripted touch, mouse and key events through the engine's input queue and checks what
 * InputSystem reports on each frame. An event pushed with a frame number waits for that frame,
 * while one pushed without a number is seen by the next RunFrames(1). The tests therefore push
 * first, run frames, and then read state that describes the last frame run. Pushing after the run
 * would shift every expected phase by a frame.
 */
#include "engine/input/input_system.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::InputSystem;
using engine::Key;
using engine::TouchStage;

class InputTest : public test::EngineFixture {
 protected:
  InputSystem& Input() { return InputSystem::Of(Engine()); }
  void Push(InputEvent e, std::uint64_t frame = engine::InputQueue::NEXT_FRAME) {
    Input().Queue().Push(std::move(e), frame);
  }
};

// What InputSystem should report on one frame; a row's place in the table gives its frame number,
// less one.
struct Expected {
  int touches;
  TouchStage phase;  // of the first touch, when there is one
  bool down, held, up;
};

TEST_F(InputTest, PhasesAndPrimaryButtonOverScriptedFrames) {
  InputSystem& in = Input();
  // Frame numbers are the clock's: the first frame run is frame 1.
  Push(InputEvent::TouchDown(7, {100, 200}), 1);
  Push(InputEvent::TouchMove(7, {130, 240}), 2);
  // Nothing is due on frame 3, which is why the touch is Resting there. The lift repeats the last
  // position, and frame 5 has no event, to show that the touch is gone by then.
  Push(InputEvent::TouchUp(7, {130, 240}), 4);
  const Expected frames[] = {
      {1, TouchStage::Down, true, true, false},      {1, TouchStage::Moving, false, true, false},
      {1, TouchStage::Resting, false, true, false}, {1, TouchStage::Up, false, false, true},
      {0, TouchStage::Down, false, false, false},
  };
  for (std::size_t f = 0; f < std::size(frames); ++f) {
    RunFrames(1);
    const Expected& e = frames[f];
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    ASSERT_EQ(in.TouchCount(), static_cast<std::size_t>(e.touches));
    // TouchAt(0) throws when no touch is left, so the phase in the last row is only a filler and
    // must not be compared.
    if (e.touches > 0) {
      EXPECT_EQ(in.TouchAt(0).phase, e.phase);
    }
    EXPECT_EQ(in.PrimaryDown(), e.down);
    EXPECT_EQ(in.PrimaryHeld(), e.held);
    EXPECT_EQ(in.PrimaryUp(), e.up);
  }
  EXPECT_EQ(in.PrimaryPosition(), glm::vec2(130, 240)) << "the last place is kept";
  RunFrames(1);
  EXPECT_THROW(in.TouchAt(0), std::out_of_range);
}

TEST_F(InputTest, APressAndLiftInOneFrameAreSeenOnTwoFrames) {
  InputSystem& in = Input();
  Push(InputEvent::TouchDown(1, {10, 10}));
  Push(InputEvent::TouchMove(1, {20, 10}));
  // All three events fall due on one frame. The lift is held over to the next, so that a fast tap
  // still gives one frame of PrimaryDown and a later one of PrimaryUp.
  Push(InputEvent::TouchUp(1, {30, 10}));
  RunFrames(1);
  ASSERT_EQ(in.TouchCount(), 1u);
  EXPECT_TRUE(in.PrimaryDown());
  EXPECT_FALSE(in.PrimaryUp());
  EXPECT_EQ(in.TouchAt(0).position, glm::vec2(20, 10)) << "moves in the frame of the press count";
  RunFrames(1);
  EXPECT_TRUE(in.PrimaryUp());
  EXPECT_EQ(in.TouchAt(0).phase, TouchStage::Up);
  EXPECT_EQ(in.TouchAt(0).position, glm::vec2(30, 10));
  // The delta counts from the place reported on the frame before, (20, 10) to (30, 10), not from
  // the press at (10, 10), which startPosition keeps.
  EXPECT_EQ(in.TouchAt(0).delta, glm::vec2(10, 0));
  EXPECT_EQ(in.TouchAt(0).startPosition, glm::vec2(10, 10));
}

TEST_F(InputTest, MultiTouchSwitch) {
  for (const bool multi : {true, false}) {
    SCOPED_TRACE(multi ? "multi-touch on" : "multi-touch off");
    // The frame numbers below count from the first frame of a run, so the second pass has to start
    // over; the input system is fetched after that.
    Restart();
    InputSystem& in = Input();
    in.SetMultiTouch(multi);
    Push(InputEvent::TouchDown(1, {100, 100}));
    Push(InputEvent::TouchDown(2, {500, 500}), 2);
    Push(InputEvent::TouchUp(1, {100, 100}), 3);
    Push(InputEvent::TouchMove(2, {520, 500}), 4);
    RunFrames(2);
    // With multi-touch off the second finger is not counted at all, even though it is down.
    EXPECT_EQ(in.TouchCount(), multi ? 2u : 1u);
    EXPECT_FALSE(in.PrimaryDown()) << "a second finger is never the primary";
    RunFrames(1);
    EXPECT_TRUE(in.PrimaryUp());
    RunFrames(1);
    EXPECT_FALSE(in.PrimaryHeld()) << "the primary does not move to the finger still down";
    // The first finger was lifted on frame 3 and is gone by now. With multi-touch off the second
    // stays ignored even when it is alone on the screen, so its move adds no touch.
    EXPECT_EQ(in.TouchCount(), multi ? 1u : 0u);
    if (multi) {
      EXPECT_EQ(in.TouchAt(0).phase, TouchStage::Moving);
    }
  }
}

TEST_F(InputTest, TheMouseWorksAsAFingerAndHoverMovesThePointer) {
  InputSystem& in = Input();
  Push(InputEvent::MouseMove({300, 400}));
  RunFrames(1);
  EXPECT_TRUE(in.HasPointerPosition());
  EXPECT_EQ(in.PrimaryPosition(), glm::vec2(300, 400));
  EXPECT_EQ(in.TouchCount(), 0u);
  Push(InputEvent::MouseDown({300, 400}));
  RunFrames(1);
  ASSERT_EQ(in.TouchCount(), 1u);
  EXPECT_EQ(in.TouchAt(0).id, InputSystem::MOUSE_TOUCH_ID);
  EXPECT_TRUE(in.PrimaryDown());
  Push(InputEvent::MouseMove({350, 400}));
  Push(InputEvent::MouseUp({360, 400}));
  RunFrames(1);
  EXPECT_EQ(in.TouchAt(0).phase, TouchStage::Up);
  EXPECT_TRUE(in.PrimaryUp());
  // The move and the lift share a frame and add up: 360 - 300 = 60. The press was seen on an
  // earlier frame, so this lift is not held over.
  EXPECT_EQ(in.TouchAt(0).delta, glm::vec2(60, 0));
  EXPECT_EQ(in.PrimaryPosition(), glm::vec2(360, 400));
}

TEST_F(InputTest, CancelledTouchesLiftWithoutMoving) {
  InputSystem& in = Input();
  Push(InputEvent::TouchDown(3, {50, 50}));
  // The cancel is due on frame 3, the last one run below, because a lost touch has to be read on
  // the very frame it ends.
  Push(InputEvent::TouchCancel(3), 3);
  RunFrames(3);
  ASSERT_EQ(in.TouchCount(), 1u);
  EXPECT_EQ(in.TouchAt(0).phase, TouchStage::Lost);
  EXPECT_TRUE(in.PrimaryUp());
  EXPECT_FALSE(in.PrimaryHeld());
}

TEST_F(InputTest, EscapeIsTheBackKeyAndTypingKeepsItsOrder) {
  InputSystem& in = Input();
  // PressKey queues both the press and the release; the release shows one frame later, as with a
  // quick tap.
  in.Queue().PressKey(Key::Escape);
  RunFrames(1);
  EXPECT_TRUE(in.BackPressed());
  EXPECT_TRUE(in.KeyHeld(Key::Escape));
  EXPECT_FALSE(in.KeyUp(Key::Escape));
  RunFrames(1);
  EXPECT_FALSE(in.BackPressed()) << "only on the frame it went down";
  EXPECT_TRUE(in.KeyUp(Key::Escape));
  RunFrames(1);
  EXPECT_FALSE(in.KeyUp(Key::Escape));

  in.Queue().Type("ab");
  Push(InputEvent::KeyDown(Key::Backspace));
  Push(InputEvent::KeyDown(Key::Backspace));  // repeat
  in.Queue().Type("c");
  RunFrames(1);
  std::string seen;
  // An entry whose key is Unknown carries text; any other stands for the key itself. Joining them
  // in order shows whether keys and text kept their sequence.
  for (const engine::TypedInput& t : in.Typing()) seen += t.key == Key::Unknown ? t.text : "<bs>";
  EXPECT_EQ(seen, "ab<bs><bs>c");
  EXPECT_TRUE(in.KeyDown(Key::Backspace));
  RunFrames(1);
  EXPECT_TRUE(in.Typing().empty());
  EXPECT_TRUE(in.KeyHeld(Key::Backspace)) << "still held: no key-up came";
}

}  // namespace
